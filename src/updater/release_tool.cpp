// tevano-release: makes the release signing key, and signed releases for the site's update/.
//   tevano-release keygen DIR
//       writes DIR/release-secret.key (hex, private) and DIR/release_public_key.h
//   tevano-release pack SECRET-KEY-FILE VERSION OUT-DIR NAME=FILE[+x] ...
//       writes OUT-DIR/tevano-VERSION.tar and OUT-DIR/release.txt (the signed manifest)

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "release_archive.h"
#include "release_crypto.h"
#include "release_manifest.h"

namespace fs = std::filesystem;
using namespace tevano::updater;

namespace {

// Exit status 2 marks wrong arguments and 1 marks a failure while working. Pack also returns this
// for an entry without '='.
int Usage() {
    std::cerr << "usage: tevano-release keygen DIR\n"
                 "       tevano-release pack SECRET-KEY-FILE VERSION OUT-DIR NAME=FILE[+x]...\n";
    return 2;
}

// The inner block closes the secret key file before its permissions are narrowed to owner read and
// write.
int Keygen(const fs::path& dir) {
    fs::create_directories(dir);
    const KeyPair pair = MakeKeyPair();
    {
        std::ofstream secret(dir / "release-secret.key", std::ios::trunc);
        secret << ToHex(pair.secretKey) << "\n";
        if (!secret) return 1;
    }
    fs::permissions(dir / "release-secret.key", fs::perms::owner_read | fs::perms::owner_write);
    // The public half is written out as a header that defines kReleasePublicKeyHex as the hex of
    // the public key.
    std::ofstream header(dir / "release_public_key.h", std::ios::trunc);
    header << "#pragma once\n// The key that release manifests are signed with (made by "
              "tevano-release keygen).\ninline constexpr const char* kReleasePublicKeyHex = \""
           << ToHex(pair.publicKey) << "\";\n";
    return header ? 0 : 1;
}

int Pack(const fs::path& keyFile, const std::string& version, const fs::path& out,
         const std::vector<std::string>& entries) {
    // Only the first whitespace-separated word of the key file is read. It must be 128 hex digits,
    // or nothing is written.
    std::ifstream in(keyFile);
    std::string hex;
    in >> hex;
    const auto key = FromHex<64>(hex);
    if (!key) {
        std::cerr << "tevano-release: no secret key in " << keyFile << "\n";
        return 1;
    }
    std::vector<ArchiveFile> files;
    for (std::string entry : entries) {
        ArchiveFile f;
        // The "+x" suffix is cut before the split, and the split is at the first '='. So
        // "tevano=bin/tevano+x" gives name "tevano", source "bin/tevano", and the executable flag.
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, "+x") == 0) {
            f.executable = true;
            entry.resize(entry.size() - 2);
        }
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) return Usage();
        f.name = entry.substr(0, eq);
        f.source = entry.substr(eq + 1);
        files.push_back(f);
    }
    fs::create_directories(out);
    Release release;
    release.version = version;
    // Version 2.0 gives tevano-2.0.tar, the name the manifest's archive line carries.
    release.archive = "tevano-" + version + ".tar";
    if (!WriteArchive(files, out / release.archive)) {
        std::cerr << "tevano-release: cannot write the archive\n";
        return 1;
    }
    // Size and sum are read back from the written file, so the manifest describes the bytes on
    // disk.
    release.size = fs::file_size(out / release.archive);
    release.sha256 = FileSha256(out / release.archive).value_or("");
    std::ofstream manifest(out / "release.txt", std::ios::binary | std::ios::trunc);
    manifest << SignedManifest(release, *key);
    return manifest ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "keygen") return Keygen(args[1]);
    // Pack needs at least five arguments: pack, the key file, the version, the output folder, and
    // one or more NAME=FILE entries.
    if (args.size() >= 5 && args[0] == "pack") {
        return Pack(args[1], args[2], args[3], {args.begin() + 4, args.end()});
    }
    return Usage();
}
