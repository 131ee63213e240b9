/*
 * Exercises the text forms the player and the download engine exchange. A swarm address is a
 * scheme prefix followed by '|'-separated size, info hash, file name and optional web seeds. There
 * is also a status line of progress, rate and state, and an endpoint of port and token read from a
 * control file in the engine's folder. The last test checks where an engine keeps its data
 * depending on an installed marker beside it.
 */
#include "core/engine/swarm_address.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/engine/engine_endpoint.h"
#include "core/engine/engine_status.h"
#include "temp_folder.h"

namespace {

using namespace tevano;

// Forty hex digits with an upper-case tail, so parsing can be seen to lower the case.
const std::string kHash = "0123456789abcdef0123456789ABCDEF01234567";

TEST(SwarmAddress, ReadsSizeHashNameAndWebSeeds) {
    // Upper-case scheme, and an empty field between the two seeds that the parser skips.
    const auto item = ParseSwarmAddress("QVOD://1048576|" + kHash +
                                        "|第1集.webm|http://127.0.0.1:8731/media/a.webm||"
                                        "https://mirror.test/a.webm");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->size, 1048576u);
    EXPECT_EQ(item->infoHash, "0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(item->fileName, "第1集.webm");
    EXPECT_EQ(item->webSeeds, (std::vector<std::string>{"http://127.0.0.1:8731/media/a.webm",
                                                        "https://mirror.test/a.webm"}));
    // Formatting then parsing keeps the web seeds in order.
    EXPECT_EQ(ParseSwarmAddress(FormatSwarmAddress(*item))->webSeeds, item->webSeeds);
    // A lower-case scheme with only three fields is accepted.
    EXPECT_TRUE(ParseSwarmAddress("qvod://5|" + kHash + "|a.mp4")) << "no web seed: peers only";
}

TEST(SwarmAddress, RefusesMalformedFieldsAndUnsafeNames) {
    // Each is refused for one reason. The reasons are: a wrong scheme, a missing hash or name, a
    // zero, negative, non-numeric or overflowing size, a hash of the wrong length or with non-hex
    // digits, and a name that is a path, holds a separator or a line break, or runs to 256
    // characters. A web seed that is not http or https is also refused.
    const std::string bad[] = {
        "http://host/a.webm",
        "qvod://",
        "qvod://10|" + kHash,
        "qvod://0|" + kHash + "|a.webm",
        "qvod://-1|" + kHash + "|a.webm",
        "qvod://1x|" + kHash + "|a.webm",
        "qvod://99999999999999999999999|" + kHash + "|a.webm",
        "qvod://10|0123|a.webm",
        "qvod://10|" + std::string(40, 'g') + "|a.webm",
        "qvod://10|" + kHash + "|../x",
        "qvod://10|" + kHash + "|..",
        "qvod://10|" + kHash + "|/etc/passwd",
        "qvod://10|" + kHash + "|a/b.webm",
        "qvod://10|" + kHash + "|a\\b.webm",
        "qvod://10|" + kHash + "|a\nb.webm",
        "qvod://10|" + kHash + "|" + std::string(256, 'a'),
        "qvod://10|" + kHash + "|a.webm|file:///etc/passwd",
        "qvod://10|" + kHash + "|a.webm|ftp://host/a.webm",
    };
    for (const std::string& address : bad) EXPECT_FALSE(ParseSwarmAddress(address)) << address;
    // Only a name that is ".." itself or escapes the folder is refused; dots inside a name are
    // allowed.
    EXPECT_TRUE(IsSafeFileName("..a.webm"));
    EXPECT_TRUE(IsSafeFileName("a..webm"));
}

TEST(EngineItemStatus, RoundTripAndAShortAnswer) {
    // Progress in thousandths, rate in KB/s and a free-text state survive the round trip.
    const EngineItemStatus s = ParseEngineItemStatus(FormatEngineItemStatus({601, 512, "disk full"}));
    EXPECT_EQ(s.thousandths, 601);
    EXPECT_EQ(s.rateKBs, 512);
    EXPECT_EQ(s.state, "disk full");
    // A line with only the first field leaves rate at 0 and state empty.
    const EngineItemStatus shortOne = ParseEngineItemStatus("7");
    EXPECT_EQ(shortOne.thousandths, 7);
    EXPECT_EQ(shortOne.rateKBs, 0);
    EXPECT_EQ(shortOne.state, "");
}

TEST(EngineEndpoint, RoundTripAndRefusals) {
    const EngineEndpoint e{43210, std::string(32, 'a')};
    const auto parsed = ParseEngineEndpoint(FormatEngineEndpoint(e));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->port, 43210);
    EXPECT_EQ(parsed->token, e.token);
    // Refused: nothing, a port with no token, port 0, a port above 65535, a short token and an
    // upper-case token.
    for (const char* bad : {"", "43210", "0 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                            "70000 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "80 short",
                            "80 AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) {
        EXPECT_FALSE(ParseEngineEndpoint(bad)) << bad;
    }
    TempFolder folder;
    // With no control file in the folder there is no endpoint.
    EXPECT_FALSE(ReadEngineEndpoint(folder.path() + "/"));
    folder.Write("QvodTerminal.ctl", FormatEngineEndpoint(e));
    EXPECT_EQ(ReadEngineEndpoint(folder.path() + "/")->port, 43210);
    // Tokens match only when equal; an empty token never matches a real one.
    EXPECT_TRUE(SameToken(e.token, std::string(32, 'a')));
    EXPECT_FALSE(SameToken(e.token, std::string(32, 'b')));
    EXPECT_FALSE(SameToken(e.token, ""));
}

TEST(EngineEndpoint, AnInstalledEngineKeepsItsFilesInTheUsersFolder) {
    TempFolder program, data;
    const std::string engine = program.File("Qvod/");
    // Without the "installed" marker in its parent folder, an engine keeps its data in its own
    // folder.
    EXPECT_EQ(EngineDataFolder(engine), engine) << "a folder of its own: beside it";
    program.Write("installed", "");
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    // With the marker, data moves under XDG_DATA_HOME, which is unset again after this line so
    // later tests see the usual environment.
    EXPECT_EQ(EngineDataFolder(engine), data.File("tevano/Qvod/"));
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
