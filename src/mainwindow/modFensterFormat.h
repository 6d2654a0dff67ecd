#pragma once
// The main window's stored size and place, [Programm] Format = "height;width;top;left" in
// twips. A hand-edited or damaged value must never give an invisible or giant window.
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace tipplisten {

struct FensterFormat {
    double hoehe = 0, breite = 0, oben = 0, links = 0;   // twips
};

// The four fields of the value, or nullopt when it has fewer, or a height or width that is
// not above 0. Values far outside any screen are cut to a bound that converts safely.
std::optional<FensterFormat> FormatLesen(const QString& format);

} // namespace tipplisten
