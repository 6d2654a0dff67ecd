// The shared status bar: numbered panels, clock panels, widths from text, clicks.
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"

#include <QDate>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>

using platform::StatusPanel;

TEST(Statusleiste, PanelsByNumberClockPanelsWidthFromTextAndClicks)
{
    QMainWindow w;
    auto* leiste = new platform::Statusleiste({{1440}, {0, StatusPanel::Dehnen}, {0, StatusPanel::Rechts, StatusPanel::Datum},
                                               {0, StatusPanel::Rechts, StatusPanel::Uhrzeit, QStringLiteral("Zeit")}},
                                              &w);
    w.setStatusBar(leiste);
    w.resize(900, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(leiste->anzahl(), 4);
    EXPECT_EQ(leiste->Panel(0), nullptr);
    EXPECT_EQ(leiste->Panel(5), nullptr);
    EXPECT_EQ(leiste->Panel(1)->objectName(), "Panel1");
    EXPECT_EQ(leiste->Panel(1)->sizeHint().width(), platform::twipsToPixelsX(1440));

    const QString datum = leiste->Panel(3)->text();
    EXPECT_TRUE(QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")).isValid()) << datum.toStdString();
    EXPECT_TRUE(QTime::fromString(leiste->Panel(4)->text(), QStringLiteral("HH:mm")).isValid());
    EXPECT_EQ(leiste->Panel(3)->width(), platform::twipsToPixelsX(1200));   // always whole
    EXPECT_EQ(leiste->Panel(4)->width(), platform::twipsToPixelsX(660));
    EXPECT_EQ(leiste->Panel(3)->toolTip(), "Datum");
    EXPECT_EQ(leiste->Panel(4)->toolTip(), "Zeit");

    // 100 twips a character and 200 more, or what the font needs.
    const QString text = QStringLiteral("(01.02.2025) 01 02 03");
    leiste->panelText(1, text);
    EXPECT_EQ(leiste->Panel(1)->text(), text);
    const int regel = platform::twipsToPixelsX(static_cast<int>(text.size()) * 100 + 200);
    EXPECT_GE(leiste->Panel(1)->sizeHint().width(), regel);
    EXPECT_GE(leiste->Panel(1)->sizeHint().width(), leiste->Panel(1)->fontMetrics().horizontalAdvance(text));

    // A narrow window cuts text panels instead of letting them overlap the clock.
    w.resize(250, 300);
    QCoreApplication::processEvents();
    EXPECT_LE(leiste->Panel(1)->geometry().right(), leiste->Panel(3)->geometry().left());
    // cut with "…", so the player sees there is more; the text itself stays whole
    const auto* feld = static_cast<const platform::Statusfeld*>(leiste->Panel(1));
    EXPECT_EQ(feld->text(), text);
    EXPECT_TRUE(feld->angezeigt().endsWith(QChar(0x2026))) << feld->angezeigt().toStdString();
    EXPECT_LE(feld->fontMetrics().horizontalAdvance(feld->angezeigt()), feld->contentsRect().width());
    w.resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(feld->angezeigt(), text);

    QSignalSpy klicks(leiste, &platform::Statusleiste::panelGeklickt);
    QTest::mouseClick(leiste->Panel(2), Qt::LeftButton);
    ASSERT_EQ(klicks.size(), 1);
    EXPECT_EQ(klicks[0][0].toInt(), 2);
}

// A passing text (a child window's "loading..." in the main window's bar) is taken back by the
// bar itself: the panel shows its own text again, or the one it was given while the passing
// text stood, which must not be overwritten by the older one.
TEST(Statusleiste, PassingTextIsTakenBackWithoutOverwritingANewerOne)
{
    struct Fall {
        const char* was;
        std::function<void(platform::Statusleiste&)> meanwhile;
        QString danach;
    };
    const Fall faelle[] = {
        {"nothing meanwhile", [](platform::Statusleiste&) {}, "eigener"},
        {"given through the bar", [](platform::Statusleiste& l) { l.panelText(2, "neuer"); }, "neuer"},
        {"written into the panel", [](platform::Statusleiste& l) { l.Panel(2)->setText("neuer"); }, "neuer"},
        {"emptied meanwhile", [](platform::Statusleiste& l) { l.Panel(2)->clear(); }, ""},
        {"a second passing text", [](platform::Statusleiste& l) { l.zeitweilig(2, "zweiter"); }, "eigener"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        platform::Statusleiste leiste({{1440}, {0, StatusPanel::Dehnen}});
        leiste.panelText(2, "eigener");
        const int breite = leiste.Panel(2)->sizeHint().width();
        leiste.zeitweilig(2, "lädt, bitte warten...");
        EXPECT_EQ(leiste.Panel(2)->text(), "lädt, bitte warten...");
        EXPECT_EQ(leiste.Panel(2)->sizeHint().width(), breite);
        f.meanwhile(leiste);
        leiste.zeitweiligEnde(2);
        EXPECT_EQ(leiste.Panel(2)->text(), f.danach);
        leiste.zeitweiligEnde(2);   // a second end changes nothing
        EXPECT_EQ(leiste.Panel(2)->text(), f.danach);
    }
}
