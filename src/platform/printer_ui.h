#pragma once
// Choosing a printer. In the program the print dialog asks (shown through the modal-window
// seam); tests install a chooser that answers with a PDF printer.
#include <functional>
#include <memory>

class QPrinter;
class QString;
class QWidget;

namespace platform {

// The printer to print on, nullptr when the user cancelled.
std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const QString& title);

using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget* parent, const QString& title)>;
void setPrinterChooser(PrinterChooser chooser);   // empty: the print dialog again

} // namespace platform
