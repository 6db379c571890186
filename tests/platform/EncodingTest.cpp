#include <gtest/gtest.h>

#include "platform/Encoding.h"

using tolvane::platform::Utf8ToAnsi;

// The ANSI code page of the machines the tests run on is Windows-1252 (the portable build always uses
// it; wine's default locale is US English).
TEST(Encoding, Utf8BecomesTheAnsiCodePage) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"DA PL1,PL2", "DA PL1,PL2"},
        {"Pr\xC3\xBC"
         "fbericht \xC3\x84",
         "Pr\xFC"
         "fbericht \xC4"},                          // umlauts: Latin-1 range
        {"\xE2\x82\xAC 5", "\x80 5"},               // euro sign: the 0x80 row
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"}, // curly quotes
        {"\xE6\x97\xA5", "?"},                      // not in the code page
        {"a\xC3", "a?"},                            // truncated sequence
        {"\xFF"
         "b",
         "?b"}, // invalid lead byte
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}
