// The small records of the server link: event records written as JSON, the value text, and the replies of
// the event service and the rate-app event, readable or not.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>

#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/TRate.h"
#include "SDK/Net/TEvents.h"

using Mirt::SDK::Net::NetRequest;
using Mirt::SDK::Net::TEvents;
using Mirt::SDK::Net::TRate;

namespace {

// Compared as exact text, so the key order is fixed too. The value goes out as a quoted text, the
// time as a bare number, and 1700000000123 needs more than 32 bits.
TEST(EventRecordTest, PlainTextsAsTheyAreThenTheTime) {
    EXPECT_EQ(NetRequest::EventRecord("a", "b", "", 1.5f, 1700000000123),
              R"({"U0":"a","U1":"b","U2":"","U3":"1.5","T":1700000000123})");
}

TEST(EventRecordTest, TextsThatNeedEscapingStayValidJson) {
    // The byte 0xFF cannot occur in UTF-8, so it stands for text that is not valid; the record
    // must replace it and still be written.
    std::string record = NetRequest::EventRecord("say\"hi\"", "back\\slash", "line\nbreak \xff", 2.0f, 7);
    nlohmann::json j = nlohmann::json::parse(record);  // throws if the record is not JSON
    EXPECT_EQ(j["U0"], "say\"hi\"");
    EXPECT_EQ(j["U1"], "back\\slash");
    EXPECT_EQ(j["U2"], "line\nbreak \xEF\xBF\xBD") << "a stray byte becomes the replacement character";
    EXPECT_EQ(j["U3"], "2");
    EXPECT_EQ(j["T"], 7);
    // The word has 5 letters, so the record's first space must come directly after it. A space
    // after an earlier colon or comma would be found sooner.
    EXPECT_EQ(record.find(' '), record.find("break") + 5) << "no spaces but the one inside the text";
}

// Shortest means the fewest digits that read back as the same float: 0.1f is really about
// 0.10000000149 but is written 0.1. Whole numbers lose the decimal point, and 100000 is written
// without an exponent.
TEST(EventRecordTest, ValueTextIsTheShortestDecimalForm) {
    for (auto [value, text] : {std::pair{1.5f, "1.5"},
                               {2.0f, "2"},
                               {0.1f, "0.1"},
                               {-3.25f, "-3.25"},
                               {100000.0f, "100000"},
                               {0.0f, "0"}}) {
        EXPECT_EQ(NetRequest::ValueText(value), text) << value;
    }
}

TEST(TEventsTest, ResultOrZeroWithAReport) {
    struct Case {
        const char* json;
        int result;
        bool reported;
    };
    // A missing key quietly gives 0, and negative results pass through. Text that is not JSON, a
    // list, a quoted number and 99999999999, which is above the int limit of 2147483647, also give
    // 0 but are reported.
    for (const Case& c :
         {Case{R"({"Result":3})", 3, false}, Case{R"({"Result":-1,"X":1})", -1, false}, Case{"{}", 0, false},
          Case{"", 0, true}, Case{"not json", 0, true}, Case{R"({"Result":"3"})", 0, true},
          Case{"[1,2]", 0, true}, Case{R"({"Result":99999999999})", 0, true}}) {
        ::testing::internal::CaptureStderr();
        int result = TEvents::Parse(c.json);
        // Captured anew for each case, so a report from one case cannot count for the next. Quiet
        // cases are held to their silence by the comparison below.
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.json;
        EXPECT_EQ(log.find("U_SDK: TEvents: Parse: ???") != std::string::npos, c.reported) << c.json << "\n"
                                                                                           << log;
        if (c.reported) {
            EXPECT_NE(log.find("| 401: "), std::string::npos) << log;
        }
    }
}

TEST(TRateTest, AppliesAReplyAndKeepsTheValuesOfAnUnreadableOne) {
    // The values are static and shared by the whole process, so these two checks hold only while
    // nothing has parsed a reply before this test.
    EXPECT_EQ(TRate::_QID, -1);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, -1);
    TRate::Parse(R"({"N":100,"Q":7,"R":4})", std::any());
    EXPECT_EQ(TRate::_RATE_APP_TIME_SHOW_NEXT, 100);
    EXPECT_EQ(TRate::_QID, 7);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 4);

    // Covers a reply cut short, an empty one, a value of the wrong type, and valid JSON that is
    // not an object.
    for (const char* bad : {"{\"N\":1,", "", R"({"Q":"7"})", "null"}) {
        ::testing::internal::CaptureStderr();
        TRate::Parse(bad, std::any());
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("U_SDK: TRate: Parse: ???"), std::string::npos) << bad;
        EXPECT_EQ(TRate::_QID, 7) << bad;
        EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 4) << bad;
    }

    // Absent keys keep their -1; a star count of 0 or less means 2.
    TRate::Parse(R"({"R":0})", std::any());
    // Q falls back from 7 to -1, so a readable reply replaces the earlier values and is not merged
    // into them.
    EXPECT_EQ(TRate::_QID, -1);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 2);
}

}  // namespace
