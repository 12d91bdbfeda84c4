#pragma once
// A bar that fills from the left in proportion to Position within Min..Max. The programs set
// the position and never read it back; a display draws it clamped to the range.
#include "platform/forms/Controls.h"

class TProgressBar : public TControl {
  public:
    using TControl::TControl;
    int Min = 0;
    int Max = 100;
    int Position = 0;

    // The filled share of the bar, 0 to 1, with Position held inside the range.
    double Fraction() const {
        if (Max <= Min) return 0;
        const int held = Position < Min ? Min : (Position > Max ? Max : Position);
        return double(held - Min) / double(Max - Min);
    }
};
