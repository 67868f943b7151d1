#pragma once
// Live streams: what the popularity panel shares with them.
namespace zentaro {

class Vesk;

// The donation range "50 - N" (N = equipment level x 300, in k or m); below a thousand
// the label keeps whatever it shows.
void writeDonationRange(Vesk& v);

}  // namespace zentaro
