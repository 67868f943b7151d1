#pragma once
// Live streams: what the popularity panel shares with them.
namespace zentaro {

class Vesk;

// The donation range "50 - N" (N = equipment level x 300, in k or m); below a thousand
// the label keeps whatever it shows.
void writeDonationRange(Vesk& v);

// From equipment level 40 the stream button is open; nothing closes it again. Checked
// whenever the popularity panel opens.
void unlockStreams(Vesk& v);

}  // namespace zentaro
