#pragma once

// Progress of a long file operation, reported in whole percentages. The core
// is headless: the GUI implements this with a gauge (pulsed once per report)
// or a progress dialog (created with the maximum 1000 and set to percent x 10,
// keeping its message), and tests record the percentages.
class VProgress {
public:
    virtual ~VProgress() = default;

    // A new percentage, reported only when it differs from the previous one.
    virtual void SetPercent(int percent) = 0;
};
