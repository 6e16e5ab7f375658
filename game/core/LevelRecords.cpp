/*
 * Converts level records to and from their comma-separated text, merges a finished run into the
 * stored best and formats play times. RecordRun reads the stored value through ReadLevelRecord and
 * merges it with BestOf when it parses. It then writes the result back, so a stored value that
 * fails to parse is simply replaced by the run.
 */
#include "game/core/LevelRecords.h"

#include "game/core/EngineSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr const char* kSection = "Level Records";

} // namespace

std::string RecordText(const TLevelRecord& r) {
    return std::to_string(r.Score) + "," + std::to_string(r.TimeMs) + "," +
           std::to_string(r.Coins) + "," + std::to_string(r.CoinsTotal) + "," +
           std::to_string(r.Secrets) + "," + std::to_string(r.SecretsTotal);
}

std::optional<TLevelRecord> ParseRecord(const std::string& text) {
    std::array<std::int64_t, 6> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',') {
                return std::nullopt;
            }
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, values[i]);
        // from_chars accepts a leading minus sign, so negative values are rejected here. "1,2,3"
        // fails for want of a fourth comma.
        if (error != std::errc() || values[i] < 0) {
            return std::nullopt;
        }
        at = next;
    }
    constexpr std::int64_t kMostFound = 1'000'000;
    // Trailing text, totals above one million, or more found than the level holds reject the whole
    // value. For example, "10,5000,7,5,0,0" fails because 7 coins exceed 5.
    if (at != end || values[3] > kMostFound || values[5] > kMostFound || values[2] > values[3] ||
        values[4] > values[5]) {
        return std::nullopt;
    }
    // The bounds checked above keep all four counts within int before the casts.
    return TLevelRecord{values[0],
                        values[1],
                        static_cast<int>(values[2]),
                        static_cast<int>(values[3]),
                        static_cast<int>(values[4]),
                        static_cast<int>(values[5])};
}

TLevelRecord BestOf(const TLevelRecord& best, const TLevelRecord& run) {
    TLevelRecord kept = run;
    kept.Score = std::max(best.Score, run.Score);
    kept.TimeMs = std::min(best.TimeMs, run.TimeMs);
    // Found counts are capped at the run's totals, so they never exceed the level as it stands
    // now. A best of 9 coins merged with a run of 4 out of 6 keeps 6.
    kept.Coins = std::min(std::max(best.Coins, run.Coins), run.CoinsTotal);
    kept.Secrets = std::min(std::max(best.Secrets, run.Secrets), run.SecretsTotal);
    return kept;
}

std::optional<TLevelRecord> ReadLevelRecord(const std::string& levelKey) {
    const std::string value = ReadEngineSetting(kSection, levelKey);
    return value.empty() ? std::nullopt : ParseRecord(value);
}

TLevelRecord RecordRun(const std::string& levelKey, const TLevelRecord& run) {
    const std::optional<TLevelRecord> best = ReadLevelRecord(levelKey);
    const TLevelRecord kept = best ? BestOf(*best, run) : run;
    WriteEngineSetting(kSection, levelKey, RecordText(kept));
    return kept;
}

std::string TimeText(std::int64_t ms) {
    // Negative times show as 0:00. 125999 ms is 125 seconds, shown as "2:05".
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text.data();
}
