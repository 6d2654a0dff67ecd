#pragma once
// The printers of the slip-printing tests, in a test's program folder: the office printer
// "Buero" selected (orientation 2), and the slip printer "Schein-PDF" with the bins
// "Schacht 1" and "Manuell", both writing their jobs as PDF files into folders of the program
// folder. The settings name "Schein-PDF" with its bin "Manuell" as the slip printer of Hamburg;
// Hamburg's file places the slip number and moves the print by (5, -3).
//
//   class MeinTest : public MitScheindrucker<ProgramFolderTest> {};   // or over a fixture of its own
#include "support/pdfwoerter.h"
#include "support/testenv.h"

#include <QString>
#include <vector>

namespace scheine {
class MarkenRecorder;
}

namespace scheintest {

void druckerEinrichten(const QString& programmOrdner);
void druckerAbbauen();   // the system's printers again, no jobs, no selection

// The slip number printed on a slip: the one word of its PDF that is neither a mark nor "#".
QString nummerIn(const QString& pdf);

// The crosses ("X") among the marks r recorded: each stands at its place among the words of
// the printed PDF, and the PDF holds no other cross. Gives their number.
int kreuzePruefen(const std::vector<pdftest::Wort>& woerter, const scheine::MarkenRecorder& r);

} // namespace scheintest

template <class Basis>
class MitScheindrucker : public Basis {
protected:
    void SetUp() override
    {
        Basis::SetUp();
        scheintest::druckerEinrichten(this->folder_);
    }
    void TearDown() override
    {
        scheintest::druckerAbbauen();
        Basis::TearDown();
    }
};
