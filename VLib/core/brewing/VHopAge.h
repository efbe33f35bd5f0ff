#pragma once

// The alpha acid (percent) left in hops after storage. `lossPercent` is the
// share of alpha lost in six months at 68 F (above 99 counts as 99), the
// temperature is in F, and `storageFactor` weighs the kind of storage (1 as
// the loss was measured, smaller for storage that keeps hops better).
double VAgedHopAlpha(double alpha, double lossPercent, double temperature, double days, double storageFactor);
