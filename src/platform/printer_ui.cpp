#include "platform/printer_ui.h"

#include "platform/modal_ui.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace platform {
namespace {
PrinterChooser g_chooser;
}

std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const QString& title)
{
    if (g_chooser)
        return g_chooser(parent, title);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    dialog.setWindowTitle(title);
    if (execModal(&dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}

void setPrinterChooser(PrinterChooser chooser) { g_chooser = std::move(chooser); }

} // namespace platform
