#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The best a player has done on a level, kept in Engine.ini under "Level Records": one key per
// level (its identifier's text), the value "score,time,coins,coins of the level,secrets,secrets
// of the level", the time in milliseconds.
struct TLevelRecord {
    std::int64_t Score = 0;
    std::int64_t TimeMs = 0;
    int Coins = 0;
    int CoinsTotal = 0;
    int Secrets = 0;
    int SecretsTotal = 0;

    bool operator==(const TLevelRecord&) const = default;
};

// The value's text, and back; a value that is not six whole numbers of the right signs (or
// finds more than the level holds) reads as no record.
std::string RecordText(const TLevelRecord& record);
std::optional<TLevelRecord> ParseRecord(const std::string& text);

// The better of each figure: the higher score, the shorter time, the more coins and secrets; the
// level's totals are the run's.
TLevelRecord BestOf(const TLevelRecord& best, const TLevelRecord& run);

std::optional<TLevelRecord> ReadLevelRecord(const std::string& levelKey);
// Merges a finished run into the level's record and saves it; returns the record kept.
TLevelRecord RecordRun(const std::string& levelKey, const TLevelRecord& run);

// "m:ss" of a time in milliseconds (seconds rounded down).
std::string TimeText(std::int64_t ms);
