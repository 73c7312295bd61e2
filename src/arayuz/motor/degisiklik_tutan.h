#pragma once

// A screen's controller that can hold values the user typed or changed and has not saved (an
// editor). Closing the window asks first while a screen of the stack holds such values.
class DegisiklikTutan {
public:
    virtual ~DegisiklikTutan() = default;
    virtual bool degisiklikVar() const = 0;
};
