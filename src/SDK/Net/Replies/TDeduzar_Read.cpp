// Reading the scenario service's records from JSON text.
#include "SDK/Net/Replies/JsonRead.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"

namespace Mirt::SDK::Net {
using namespace JsonRead;

namespace {

TBlock ReadBlock(const Json& j) {
    // A lookup in a value that is not an object finds nothing, so without this check an entry such
    // as 5 would pass as a block of empty texts.
    if (!j.is_object()) throw std::runtime_error("a block is not an object");
    TBlock b;
    Text(j, "Y", b.Y);
    Text(j, "C", b.C);
    Text(j, "S", b.S);
    Text(j, "I", b.I);
    Text(j, "V", b.V);
    Text(j, "T", b.T);
    Text(j, "D", b.D);
    return b;
}

TRules ReadRule(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("a rule is not an object");
    TRules r;
    Int(j, "U", r.U);
    Int(j, "A", r.A);
    // An absent L stays 0, and CreateRulesInScenario then drops the rule.
    Int(j, "L", r.L);
    Int(j, "V", r.V);
    Int(j, "S", r.S);
    Int(j, "P", r.P);
    // An absent B leaves the list empty. One bad block throws through all the callers and makes
    // the whole record unreadable.
    if (const Json* blocks = Array(j, "B"))
        for (const Json& b : *blocks)
            r.B.push_back(ReadBlock(b));
    Text(j, "T", r.T);
    Text(j, "D", r.D);
    Text(j, "I", r.I);
    Int(j, "R", r.R);
    Text(j, "C", r.C);
    Text(j, "Y", r.Y);
    Int(j, "iP", r.iP);
    Int(j, "iB", r.iB);
    return r;
}

TQueueAdUnit ReadQueueObject(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("a queue entry is not an object");
    TQueueAdUnit q;
    Int(j, "A", q.A);
    if (const Json* rules = Array(j, "R")) {
        // Set before the loop, so an empty list "R": [] gives a present but empty R, while an
        // absent or null R stays unset.
        q.R.emplace();
        for (const Json& r : *rules)
            q.R->push_back(ReadRule(r));
    }
    return q;
}

// Shared by the separate reward record and the R part of the init reply. Both callers have already
// made sure that j is an object.
TDeduzar_Reward ReadReward(const Json& j) {
    TDeduzar_Reward r;
    Bool(j, "I", r.I);
    Int(j, "D", r.D);
    Int(j, "S", r.S);
    Int(j, "N", r.N);
    return r;
}

}  // namespace

TDeduzar_Scenario TDeduzar_Scenario::Read(const std::string& json) {
    Json j = ParseObject(json);
    // q points into j, so j must stay alive until the loop below is done.
    const Json* q = Array(j, "Q");
    // A missing Q counts as a failure and sends ParseScenario to the stored defaults. An empty
    // list is a valid reply with no queues and does not.
    if (!q) throw std::runtime_error("the reply has no \"Q\"");
    TDeduzar_Scenario s;
    s.Q.emplace();
    for (const Json& entry : *q)
        s.Q->push_back(ReadQueueObject(entry));
    return s;
}

// Takes the text of one bare queue object, without a Q around it, which is the form of the stored
// defaults.
TQueueAdUnit TDeduzar_Scenario::ReadQueue(const std::string& json) {
    return ReadQueueObject(ParseObject(json));
}

TDeduzar_Reward TDeduzar_Reward::Read(const std::string& json) {
    return ReadReward(ParseObject(json));
}

TDeduzar_Init TDeduzar_Init::Read(const std::string& json) {
    Json j = ParseObject(json);
    TDeduzar_Init init;
    if (const Json* g = Object(j, "G")) {
        TGlobalSetting& s = init.G;
        Text(*g, "P", s.P);
        Text(*g, "RD", s.RD);
        Text(*g, "V", s.V);
        Int(*g, "SessionPeriod", s.SessionPeriod);
        // K has to be a number: true or false here would make the whole reply unreadable.
        Int(*g, "K", s.K);
        Int(*g, "CR", s.CR);
        Float(*g, "Banner_IO_Screen_H", s.Banner_IO_Screen_H);
        Float(*g, "Banner_IO_Screen_W", s.Banner_IO_Screen_W);
        Float(*g, "Banner_Icon_H", s.Banner_Icon_H);
        Float(*g, "Banner_Screen_H", s.Banner_Screen_H);
        Float(*g, "Banner_Screen_W", s.Banner_Screen_W);
        Float(*g, "Inter_Icon_H", s.Inter_Icon_H);
        Float(*g, "Inter_Screen_H", s.Inter_Screen_H);
        Float(*g, "Inter_Screen_W", s.Inter_Screen_W);
    }
    // Without R the reward record keeps its defaults, and TDeduzar_Init::Apply still applies it.
    if (const Json* r = Object(j, "R")) init.R = ReadReward(*r);
    if (const Json* a = Object(j, "A")) {
        Int(*a, "N", init.A.N);
        Int(*a, "Q", init.A.Q);
        Int(*a, "R", init.A.R);
    }
    // E is looked at after the other parts, so a reply that carries E must still be well formed
    // throughout to be read.
    Text(j, "E", init.E);
    return init;
}

}  // namespace Mirt::SDK::Net
