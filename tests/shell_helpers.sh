# Shared by the shell tests (source it).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: runs the command every 0.2 s until it succeeds; fails when the time
# is up. No fixed sleeps in tests.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# pids_of EXE: the processes running that executable (a full path), one a line.
pids_of() {
    local link
    for link in /proc/[0-9]*/exe; do
        if [[ $(readlink "$link" 2>/dev/null) == "$1" ]]; then
            link=${link#/proc/}
            echo "${link%/exe}"
        fi
    done
}

# make_clip PATH: a 20 s WebM clip with picture and sound.
make_clip() {
    ffmpeg -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440 \
        -t 20 -c:v libvpx -b:v 300k -c:a libopus "$1"
}
