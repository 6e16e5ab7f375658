#pragma once

// One edit of the level as undo keeps it: only the run of objects the edit replaced, with the
// name counter and the selection on both sides. An arrow-key move on a level of 100,000 objects
// keeps one object twice, not the level twice.

#include "editors/stagesmith/DevEnv.h"

#include <cstddef>
#include <vector>

namespace stagesmith {

struct TLevelChange {
    // Objects[First, First + Before.size()) became After.
    std::size_t First = 0;
    std::vector<TWobObject> Before;
    std::vector<TWobObject> After;
    int NameCounterBefore = 0;
    int NameCounterAfter = 0;
    int SelectedBefore = 0;
    int SelectedAfter = 0;

    bool IsEmpty() const {
        return Before.empty() && After.empty() && NameCounterBefore == NameCounterAfter &&
               SelectedBefore == SelectedAfter;
    }
};

// The smallest run of objects that differs between two states; positions in the list do not
// count, so removing one object keeps only that object.
TLevelChange ChangeBetween(const TDocumentState& before, const TDocumentState& after);
// The same against the document as it stands, without taking a copy of it.
TLevelChange ChangeBetween(const TDocumentState& before, const TDevEnv& now);

// Puts the document in the state after the change (forward) or before it.
void ApplyChange(TDevEnv& env, const TLevelChange& change, bool forward);

} // namespace stagesmith
