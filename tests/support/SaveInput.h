#pragma once
// Plays one arbitrary stored save through the real store. The bytes become the rows of
// a database of the game's shape, of every SQL type, which the real store opens (a
// database in memory, the same one for every input with its rows replaced: the file's
// statements, without its disk); the game restores from it on a main screen built once
// for all inputs, runs its start-up sequence and the first second of callbacks, and saves.
//
// The input is read as one of:
//  - the console's `store` dump ({"store": {key: value}}), integers and texts;
//  - lines "<type><key>=<value>", type i (integer), t (text), b (blob), n (null),
//    r (real), I (an integer stored as a text entry), T (a text stored as an integer
//    entry), k (a text entry under a key of blob type);
//  - anything else: the raw record under "SV", with a readable "LastSession".
//
// After each input, nothing may be lost in silence: either the game restored the record
// (and then a restore of its save and a save again write the same entries), or the
// record's bytes are kept aside, in the database's aside table or in a copy of the whole
// database. Anything else aborts, as a crash would, so that the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zentaro::testing {

void playStoredSave(const uint8_t* data, size_t size);
// The ids of the widgets in which the main screen the inputs share, once put back for the
// next input, differs from one built afresh from the scene data ("" when none).
std::string reusedScreenDifferences();

}  // namespace zentaro::testing
