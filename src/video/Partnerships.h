#pragma once
// The partnership gate: which partnerships the player's equipment opens.
namespace zentaro {

class Vesk;

// Opens the button of every partnership whose required equipment level is reached;
// nothing closes one again. Checked whenever the partnership choice opens.
void unlockPartnerships(Vesk& v);

}  // namespace zentaro
