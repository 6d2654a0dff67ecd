/*
 * Sends key and mouse events straight to widgets while an EingabeWache exists and checks which of
 * them arrive. Widgets of a window shown before the guard get nothing, yet the guard notes the
 * input and eingabeWartet() hands that note out once, clearing it. A window shown later works
 * normally and leaves no note. The order of show() and the guard's construction therefore decides
 * each result.
 */
#include "platform/eingabe_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(EingabeWache, HoldsBackKeysAndClicksOfTheOpenWindowsOnly)
{
    QWidget fenster;
    auto* feld = new QLineEdit(&fenster);
    auto* knopf = new QPushButton(QStringLiteral("Ab&brechen"), &fenster);
    fenster.show();
    int geklickt = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++geklickt; });

    platform::EingabeWache wache;
    EXPECT_FALSE(wache.eingabeWartet());
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(feld, &taste);
    EXPECT_EQ(feld->text(), "");
    EXPECT_TRUE(wache.eingabeWartet());
    EXPECT_FALSE(wache.eingabeWartet());   // reported once

    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(2, 2), knopf->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), knopf->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(knopf, &druck);
    QApplication::sendEvent(knopf, &los);
    // Press and release both went to the button, a full click had they got through.
    EXPECT_EQ(geklickt, 0);
    EXPECT_TRUE(wache.eingabeWartet());

    // A window opened after the guard (the walk's question) takes its keys.
    QLineEdit frage;
    frage.show();
    QApplication::sendEvent(&frage, &taste);
    EXPECT_EQ(frage.text(), "a");
    EXPECT_FALSE(wache.eingabeWartet());

    // The test seam reports input without any event.
    platform::setEingabeFuerTests([] { return true; });
    EXPECT_TRUE(wache.eingabeWartet());
    // An empty function takes the seam out again, as it is set outside the guard and would outlive
    // this test.
    platform::setEingabeFuerTests({});
}
