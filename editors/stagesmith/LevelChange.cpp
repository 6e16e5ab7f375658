/*
 * Builds undo records by trimming the common head and tail of two object lists, and replays them
 * by splicing one run back into the document. SameObject leaves IndexInList out, so removing an
 * object does not pull every later object into the record. ApplyChange renumbers IndexInList from
 * First on after the splice and passes the objects, name counter and selection to RestoreState. A
 * change must be applied to the document it was taken from, in the direction that matches the
 * document's present state.
 */
#include "editors/stagesmith/LevelChange.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace stagesmith {

namespace {

// Compares all but IndexInList, so an object that only shifted along the list after an insertion
// or removal counts as unchanged.
bool SameObject(const TWobObject& a, const TWobObject& b) {
    return a.Kind == b.Kind && a.RefIndex == b.RefIndex && a.Name == b.Name &&
           a.Source == b.Source && a.Properties == b.Properties;
}

// The change from before to the objects is, with the name counter and selection after it.
TLevelChange Difference(const TDocumentState& before, const std::vector<TWobObject>& is,
                        int nameCounter, int selectedIndex) {
    const std::vector<TWobObject>& was = before.Objects;
    std::size_t first = 0;
    // Head trim: first stops at the first index where the lists differ, or at the shorter length.
    while (first < was.size() && first < is.size() && SameObject(was[first], is[first])) {
        ++first;
    }
    std::size_t wasEnd = was.size();
    std::size_t isEnd = is.size();
    // The tail trim stops at first so the two runs never overlap; was A B C against is A C gives
    // first 1, then C matches with wasEnd 2 and isEnd 1, so Before is {B} and After is empty.
    while (wasEnd > first && isEnd > first && SameObject(was[wasEnd - 1], is[isEnd - 1])) {
        --wasEnd;
        --isEnd;
    }
    TLevelChange change;
    change.First = first;
    change.Before.assign(was.begin() + static_cast<std::ptrdiff_t>(first),
                         was.begin() + static_cast<std::ptrdiff_t>(wasEnd));
    change.After.assign(is.begin() + static_cast<std::ptrdiff_t>(first),
                        is.begin() + static_cast<std::ptrdiff_t>(isEnd));
    change.NameCounterBefore = before.NameCounter;
    change.NameCounterAfter = nameCounter;
    change.SelectedBefore = before.SelectedIndex;
    change.SelectedAfter = selectedIndex;
    return change;
}

} // namespace

TLevelChange ChangeBetween(const TDocumentState& before, const TDocumentState& after) {
    return Difference(before, after.Objects, after.NameCounter, after.SelectedIndex);
}

TLevelChange ChangeBetween(const TDocumentState& before, const TDevEnv& now) {
    return Difference(before, now.Objects, now.NameCounter(), now.SelectedIndex());
}

void ApplyChange(TDevEnv& env, const TLevelChange& change, bool forward) {
    // Forward takes the Before run out and puts After in; backward swaps the two.
    const std::vector<TWobObject>& removed = forward ? change.Before : change.After;
    const std::vector<TWobObject>& inserted = forward ? change.After : change.Before;
    TDocumentState state;
    // The list is moved, not copied, into the state that goes back through RestoreState.
    state.Objects = std::move(env.Objects);
    const auto at = state.Objects.begin() + static_cast<std::ptrdiff_t>(change.First);
    // Requires the document to still hold removed.size() objects from First on, as when the change
    // was recorded.
    const auto rest = state.Objects.erase(at, at + static_cast<std::ptrdiff_t>(removed.size()));
    state.Objects.insert(rest, inserted.begin(), inserted.end());
    // Only positions from First on can have shifted, so earlier IndexInList values stay as they
    // are.
    for (std::size_t i = change.First; i < state.Objects.size(); ++i) {
        state.Objects[i].IndexInList = static_cast<int>(i);
    }
    state.NameCounter = forward ? change.NameCounterAfter : change.NameCounterBefore;
    state.SelectedIndex = forward ? change.SelectedAfter : change.SelectedBefore;
    env.RestoreState(std::move(state));
}

} // namespace stagesmith
