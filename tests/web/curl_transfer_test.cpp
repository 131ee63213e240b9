#include "web/curl_transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "site_runner.h"
#include "temp_folder.h"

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
        s_site = new SiteRunner;
        ASSERT_TRUE(s_site->Start(TEVANO_SITE_BIN, s_data->path()));
    }
    static void TearDownTestSuite() {
        delete s_site;
        delete s_data;
    }
    void SetUp() override { ASSERT_EQ(s_site->Request("POST", "/test/clear").status, 200); }

    static TempFolder* s_data;
    static SiteRunner* s_site;
};

TempFolder* CurlTransferTest::s_data = nullptr;
SiteRunner* CurlTransferTest::s_site = nullptr;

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
        EXPECT_EQ(inet.OpenURL(s_site->Url(c.path)), c.reply);
        EXPECT_FALSE(inet.StillExecuting());
    }
    CurlTransfer inet;
    EXPECT_EQ(inet.OpenURL("http://127.0.0.1:1/"), "");
    EXPECT_EQ(inet.OpenURL("file:///etc/hostname"), "");
    EXPECT_EQ(inet.OpenURL(""), "");
}

TEST_F(CurlTransferTest, StallEndsAtTheTimeout) {
    ASSERT_TRUE(s_site->Fault("path=/h.asp&kind=stall&ms=4000"));
    CurlTransfer inet({1000, 1500, 1 << 20});
    EXPECT_EQ(inet.OpenURL(s_site->Url("/h.asp?id=1")), "");
    EXPECT_EQ(inet.lastError(), CURLE_OPERATION_TIMEDOUT);
}

TEST_F(CurlTransferTest, SlowFloodStopsAtTheCap) {
    // A reply that keeps coming is cut off by the cap, however slowly it arrives.
    ASSERT_TRUE(s_site->Fault("path=/media/big.bin&kind=slow&kbps=2000"));
    CurlTransfer inet({1000, 60000, 64 << 10});
    EXPECT_EQ(inet.OpenURL(s_site->Url("/media/big.bin")), "");
    // Refused from its announced length, or cut off once past the cap.
    EXPECT_TRUE(inet.lastError() == CURLE_FILESIZE_EXCEEDED ||
                inet.lastError() == CURLE_WRITE_ERROR)
        << inet.lastError();
}

TEST_F(CurlTransferTest, CancelFromElsewhereEndsTheRequest) {
    ASSERT_TRUE(s_site->Fault("path=/h.asp&kind=stall&ms=4000"));
    CurlTransfer inet({1000, 10000, 1 << 20});
    auto reply =
        std::async(std::launch::async, [&] { return inet.OpenURL(s_site->Url("/h.asp")); });
    while (!inet.StillExecuting()) std::this_thread::yield();
    // A second request meanwhile fails at once, as the control's would.
    EXPECT_EQ(inet.OpenURL(s_site->Url("/h.asp?id=1")), "");
    inet.Cancel();
    EXPECT_EQ(reply.get(), "");
    EXPECT_EQ(inet.lastError(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(inet.StillExecuting());
}

TEST(CurlTransferAddress, UnsafeBytesAreEscapedOnTheWire) {
    EXPECT_EQ(CurlTransfer::WireAddress("http://h/a b\r\n\x7f\xe6\xb5\x8b?x=%u1&y"),
              "http://h/a%20b%0D%0A%7F%E6%B5%8B?x=%u1&y");
}
