#pragma once
// What the level pieces must be, bucket by bucket, judged from the file and
// from how the pieces played (LevelCheck). Each broken rule is one line
// naming the piece.
#include <string>
#include <vector>

#include "LevelCheck.hpp"
#include "course/catalogue.hpp"

namespace balltool {

/// Shortest press window (frames at 60 per second) a bucket allows; 0 for none.
int minimumWindowFrames(int bucket);

struct RuleOptions {
    /// Rules over a whole bucket: how many pieces it holds, which kinds of
    /// object bucket 2 has, the share of pits in bucket 0.
    bool bucketWide = true;
};

std::vector<std::string> ruleFailures(const std::string& levelText, const course::catalogue& cat,
                                      const std::vector<PieceRun>& runs, const RuleOptions& options);

}  // namespace balltool
