#pragma once
// One point of a chart (platform/chart_ui.h): its label (axis text, may be empty and may
// repeat), its whole-number value, its description (the tool tip of its bar or slice) and
// its point text (a short text drawn at the end of its bar, may be empty). QtCore only, so
// the modules that compute what a chart shows can build its points.
#include <QString>

namespace platform {

struct DiagrammPunkt {
    QString label;
    qint64 wert = 0;
    QString beschreibung;
    QString punktText;
    bool operator==(const DiagrammPunkt&) const = default;
};

} // namespace platform
