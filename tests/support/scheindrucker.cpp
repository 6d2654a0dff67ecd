/*
 * Sets up two PDF-writing test printers with matching settings files, takes them down again, and
 * checks printed slips. The checks read the words back from the PDF and compare them with the
 * marks that a recorder took.
 */
#include "support/scheindrucker.h"

#include "core/globals.h"
#include "platform/drucker.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinStartwerte.h"
#include "slips/modScheinlayout.h"
#include "support/pdfwoerter.h"

using namespace scheine;

namespace scheintest {

void druckerEinrichten(const QString& programmOrdner)
{
    platform::Testdrucker d;
    d.name = QStringLiteral("Schein-PDF");
    d.ordner = programmOrdner + QStringLiteral("/Auftraege");
    d.schaechte = {{1, QStringLiteral("Schacht 1"), QStringLiteral("Tray1"), {}},
                   {2, QStringLiteral("Manuell"), QStringLiteral("Manual"), {}}};
    // A copy of d, so both printers have the same bins and differ only in name and folder.
    platform::Testdrucker buero = d;
    buero.name = QStringLiteral("Buero");
    buero.ordner = programmOrdner + QStringLiteral("/Buero");
    platform::setTestdrucker({buero, d});
    platform::druckauftraege().clear();
    // Selects the printer that the slip settings do not name, with a folder of its own, so the two
    // printers' jobs can be told apart.
    platform::aktuellerDrucker() = {QStringLiteral("Buero"), 2, 0};
    Bundesland = QStringLiteral("Hamburg");
    ScheinAnzeige a;
    // Number and name must agree with the second bin above, 2 and "Manuell".
    a.paperBinNumber = QStringLiteral("2");
    a.paperBinName = QStringLiteral("Manuell");
    // ASSERT_TRUE leaves only this function when it fails: HAM.ini is then not written, and the
    // calling SetUp carries on.
    ASSERT_TRUE(WriteToINI(IniDatei, ScheinStartwerte(6), a, QStringLiteral("Schein-PDF"), QStringLiteral("Hamburg"), 0));
    testenv::writeFile(programmOrdner + QStringLiteral("/INI/HAM.ini"),
                       "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n[DRUCKER]\r\nBORDER_LEFT=5\r\nBORDER_TOP=-3\r\n");
}

void druckerAbbauen()
{
    platform::setTestdrucker({});
    platform::druckauftraege().clear();
    platform::aktuellerDrucker() = {};
}

QString nummerIn(const QString& pdf)
{
    for (const pdftest::Wort& w : pdftest::woerter(pdf))
        if (w.text != "X" && w.text != "#")
            return w.text;
    return {};
}

int kreuzePruefen(const std::vector<pdftest::Wort>& woerter, const scheine::MarkenRecorder& r)
{
    int kreuze = 0;
    for (const scheine::MarkenRecorder::Marke& m : r.marken) {
        if (m.text == QStringLiteral("X")) {
            ++kreuze;
            EXPECT_TRUE(pdftest::wortBei(woerter, QStringLiteral("X"), pdftest::pt(m.y), pdftest::pt(m.x))) << m.y << "," << m.x;
        }
    }
    int imPdf = 0;
    for (const pdftest::Wort& w : woerter)
        imPdf += w.text == QStringLiteral("X");
    // The loop above finds crosses missing from the PDF; comparing the totals also finds surplus
    // ones. EXPECT does not stop the test, so the recorded number is returned either way.
    EXPECT_EQ(imPdf, kreuze);
    return kreuze;
}

} // namespace scheintest
