#pragma once
// The init reply of the scenario service: global settings, reward counters and rate-app settings.
#include <string>

namespace Mirt::SDK::Net {

struct TDeduzar_Reward {
    bool I = false;  // true: not applied
    int D = 0;       // most rewarded showings per day; negative means no limit
    int S = 0;       // showings counted in the current 24-hour window
    int N = 0;       // Unix time (s) of the next permitted showing

    static TDeduzar_Reward Read(const std::string& json);
    void Apply() const;
    // Reads and applies; an unreadable record is reported.
    static void Parse(const std::string& json);
};

struct TGlobalSetting {
    std::string P, RD, V;
    int SessionPeriod = 0;
    int K = 0;
    int CR = 0;
    float Banner_IO_Screen_H = 0, Banner_IO_Screen_W = 0, Banner_Icon_H = 0, Banner_Screen_H = 0,
          Banner_Screen_W = 0;
    float Inter_Icon_H = 0, Inter_Screen_H = 0, Inter_Screen_W = 0;
    void Apply() const;
};

struct TDeduzar_Init {
    TGlobalSetting G;
    TDeduzar_Reward R;
    // The rate-app settings ride along; they are read (so a malformed one makes the reply unreadable)
    // but not applied here.
    struct RateSettings {
        int N = -1, Q = -1, R = -1;
    } A;
    std::string E;

    static TDeduzar_Init Read(const std::string& json);
    void Apply() const;
    // Reads and applies; answers false on any error, reporting nothing.
    static bool Parse(const std::string& json);
};

}  // namespace Mirt::SDK::Net
