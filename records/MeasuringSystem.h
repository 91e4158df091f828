#pragma once
// How a document shows and edits its lengths: imperial (feet, inches and a fraction of an inch),
// decimal inch, or metric (millimetres). Files, the profile and the automation interfaces carry it
// as its number; a number beyond the three is kept as it came (a length shows it as imperial).

class MeasuringSystem {
public:
    enum Number : int { imperial = 0, decimalInch = 1, metric = 2 };

    constexpr MeasuringSystem(int number = imperial) : number_(number) {}
    constexpr operator int() const { return number_; }

private:
    int number_;
};
