#pragma once

#include "platform/Replaceable.h"

class QPrinter;
class QWidget;

namespace quorvel::platform {

// The system's print dialog: the choice of printer (or a PDF file) and the number of copies,
// left in the printer given.
class PrintDialog : public Replaceable<PrintDialog> {
public:
    virtual ~PrintDialog() = default;
    // False when the user cancels.
    virtual bool run(QWidget* parent, QPrinter& printer) = 0;

    static PrintDialog& current();
};

}  // namespace quorvel::platform
