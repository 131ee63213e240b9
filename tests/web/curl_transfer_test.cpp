#include "app/web/curl_transfer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "site_launcher.h"
#include "temp_folder.h"

using namespace tevano::app;

namespace {

// One site for all cases; faults are cleared between them.
class CurlTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_data = new TempFolder;
        std::filesystem::create_directory(s_data->File("media"));
        std::filesystem::resize_file(
            (s_data->Write("media/big.bin", ""), s_data->File("media/big.bin")), 100u << 20);
        s_data->Write("media/odd.txt", std::string("a\0b\xff\xfe$c", 7));
        s_site = new SiteLauncher;
        ASSERT_TRUE(s_site->Start(s_data->path()));
    }
    static void TearDownTestSuite() {
        delete s_site;
        delete s_data;
    }
    void SetUp() override { ASSERT_EQ(s_site->Request("POST", "/test/clear").status, 200); }

    static TempFolder* s_data;
    static SiteLauncher* s_site;
};

TempFolder* CurlTransferTest::s_data = nullptr;
SiteLauncher* CurlTransferTest::s_site = nullptr;

// Runs the event loop until `done` holds or `ms` have passed.
template <typename Done>
bool RunUntil(Done done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return done();
}

// Asks for url and waits for the reply, which must arrive as an event, never from inside the
// call.
std::string Fetch(CurlTransfer& inet, const std::string& url) {
    std::optional<std::string> reply;
    inet.OpenURL(url, [&](const std::string& body) { reply = body; });
    EXPECT_FALSE(reply.has_value());
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); })) << url;
    return reply.value_or("(no reply)");
}

}  // namespace

TEST_F(CurlTransferTest, RepliesAndFailures) {
    struct Case {
        std::string fault;  // "" = none
        std::string path;
        std::string reply;
    } cases[] = {
        {"", "/h.asp?id=1", "1"},
        {"kind=body&body=ep%241%24http%3A%2F%2Fh%2Fa.webm%24qvod", "/h.asp",
         "ep$1$http://h/a.webm$qvod"},
        {"kind=body&body=0", "/h.asp", "0"},
        {"kind=status&code=500", "/h.asp", ""},
        {"kind=status&code=404", "/h.asp", ""},
        {"kind=reset", "/h.asp", ""},
        {"", "/media/odd.txt", std::string("a\0b\xff\xfe$c", 7)},
        {"", "/media/big.bin", ""},  // over the cap
        {"", "/nothing-here", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault + " " + c.path);
        ASSERT_EQ(s_site->Request("POST", "/test/clear").status, 200);
        if (!c.fault.empty()) {
            ASSERT_TRUE(s_site->Fault("path=/h.asp&" + c.fault));
        }
        CurlTransfer inet;
        EXPECT_EQ(Fetch(inet, s_site->Url(c.path)), c.reply);
        EXPECT_FALSE(inet.StillExecuting());
    }
    CurlTransfer inet;
    EXPECT_EQ(Fetch(inet, "http://127.0.0.1:1/"), "");
    EXPECT_EQ(Fetch(inet, "file:///etc/hostname"), "");
    EXPECT_EQ(Fetch(inet, ""), "");
}

TEST_F(CurlTransferTest, StallEndsAtTheTimeout) {
    ASSERT_TRUE(s_site->Fault("path=/h.asp&kind=stall&ms=4000"));
    CurlTransfer inet({1000, 1500, 1 << 20});
    EXPECT_EQ(Fetch(inet, s_site->Url("/h.asp?id=1")), "");
    EXPECT_EQ(inet.lastError(), CURLE_OPERATION_TIMEDOUT);
}

TEST_F(CurlTransferTest, SlowFloodStopsAtTheCap) {
    // A reply that keeps coming is cut off by the cap, however slowly it arrives.
    ASSERT_TRUE(s_site->Fault("path=/media/big.bin&kind=slow&kbps=2000"));
    CurlTransfer inet({1000, 60000, 64 << 10});
    EXPECT_EQ(Fetch(inet, s_site->Url("/media/big.bin")), "");
    // Refused from its announced length, or cut off once past the cap.
    EXPECT_TRUE(inet.lastError() == CURLE_FILESIZE_EXCEEDED ||
                inet.lastError() == CURLE_WRITE_ERROR)
        << inet.lastError();
}

TEST_F(CurlTransferTest, RequestsRunSideBySideAndACancelledOneNeverAnswers) {
    ASSERT_TRUE(s_site->Fault("path=/h.asp&kind=stall&ms=4000"));
    CurlTransfer inet({1000, 10000, 1 << 20});
    std::vector<std::string> answered;
    const auto stalled = inet.OpenURL(s_site->Url("/h.asp"), [&](const std::string&) {
        answered.push_back("stalled");
    });
    // A request while another waits runs beside it and is not held up by it.
    inet.OpenURL(s_site->Url("/media/odd.txt"), [&](const std::string& body) {
        answered.push_back("odd " + std::to_string(body.size()));
    });
    EXPECT_TRUE(inet.StillExecuting());
    ASSERT_TRUE(RunUntil([&] { return !answered.empty(); }, 3000));
    EXPECT_EQ(answered, std::vector<std::string>{"odd 7"});
    inet.Cancel(stalled);
    EXPECT_FALSE(inet.StillExecuting());
    // Well past the stall: the cancelled request's handler never ran.
    RunUntil([] { return false; }, 4500);
    EXPECT_EQ(answered, std::vector<std::string>{"odd 7"});
}

TEST_F(CurlTransferTest, CancellingAllAndEndingDoNotWaitForTheNetwork) {
    ASSERT_TRUE(s_site->Fault("path=/h.asp&kind=stall&ms=4000"));
    int answers = 0;
    QElapsedTimer clock;
    {
        auto inet = std::make_unique<CurlTransfer>(CurlTransfer::Limits{1000, 10000, 1 << 20});
        for (int i = 0; i < 20; ++i) {
            inet->OpenURL(s_site->Url("/h.asp?id=" + std::to_string(i)),
                          [&](const std::string&) { ++answers; });
        }
        RunUntil([] { return false; }, 300);  // the requests are under way
        clock.start();
        inet->CancelAll();
        EXPECT_FALSE(inet->StillExecuting());
        inet->OpenURL(s_site->Url("/h.asp?id=99"), [&](const std::string&) { ++answers; });
    }
    // Gone with twenty-one requests stalled: far below the stall.
    EXPECT_LT(clock.elapsed(), 2000);
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(answers, 0);
}

TEST(CurlTransferAddress, UnsafeBytesAreEscapedOnTheWire) {
    EXPECT_EQ(CurlTransfer::WireAddress("http://h/a b\r\n\x7f\xe6\xb5\x8b?x=%u1&y"),
              "http://h/a%20b%0D%0A%7F%E6%B5%8B?x=%u1&y");
}

// Replies arrive as events: the test needs an event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
