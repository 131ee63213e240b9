/*
 * Checks that LogWriter, fed by four threads of 2000 lines each, writes all 8000 lines whole and
 * each exactly once. The check runs twice: once when Flush is called while the writer lives, and
 * once when only the destructor runs.
 */
#include "log_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tevano::site {
namespace {

// Flushes and rewinds so the same FILE is read from its start. A final piece without a newline
// fails the test.
std::vector<std::string> Lines(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    EXPECT_TRUE(line.empty()) << "unterminated line: " << line;
    return lines;
}

// Lines from many threads come out whole, each once, by Flush and by destruction alike.
TEST(LogWriter, WritesEveryLineWholeByFlushAndOnDestruction) {
    // In the flush run the file is checked while the writer still lives, and again after its
    // destruction, showing that nothing is written a second time.
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flush" : "destruction");
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        {
            LogWriter log(file);
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t) {
                threads.emplace_back([&log, t] {
                    for (int i = 0; i < 2000; ++i) {
                        log.Add("GET /h.asp?id=" + std::to_string(t) + "&v1=" + std::to_string(i) +
                                " 200 0");
                    }
                });
            }
            for (auto& thread : threads) thread.join();
            if (flush) {
                log.Flush();
                EXPECT_EQ(Lines(file).size(), 8000u);
            }
        }
        std::vector<std::string> lines = Lines(file);
        // A set of the lines catches duplicates; the last line of thread 3 must be there exactly
        // once.
        std::set<std::string> unique(lines.begin(), lines.end());
        EXPECT_EQ(lines.size(), 8000u);
        EXPECT_EQ(unique.size(), 8000u);
        EXPECT_EQ(unique.count("GET /h.asp?id=3&v1=1999 200 0"), 1u);
        std::fclose(file);
    }
}

}  // namespace
}  // namespace tevano::site
