/*
 * Sends clicks and keys to a window while one of its commands is busy, and records which buttons
 * reacted. ReportMitEingriffen sets this off from the grid's header signal and answers the
 * previews through queued handlers, both put in place by its constructor.
 */
#include "support/eingriffe.h"

#include "platform/datagrid_ui.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QKeySequence>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace testenv {

void eingriffeWaehrendDesLaufs(QWidget* w, QWidget* ausser, QStringList& geklickt)
{
    // The timer fires only when events are next processed, and not at all if w is gone by then.
    // geklickt is held by reference and must live until it has fired.
    QTimer::singleShot(0, w, [w, ausser, &geklickt] {
        const QList<QAbstractButton*> knoepfe = w->findChildren<QAbstractButton*>();
        QList<QMetaObject::Connection> verbunden;
        // A disabled button emits no clicked signal, so its name is not recorded.
        for (QAbstractButton* b : knoepfe)
            if (b != ausser)
                verbunden << QObject::connect(b, &QAbstractButton::clicked, b, [b, &geklickt] { geklickt << b->objectName(); });
        for (QAbstractButton* b : knoepfe) {
            if (b == ausser || !b->isVisible())
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            const QKeySequence kurz = QKeySequence::mnemonic(b->text());
            if (!kurz.isEmpty())
                QTest::keySequence(w, kurz);
        }
        QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(fokus, Qt::Key_Return);
        QTest::keyClick(fokus, Qt::Key_Delete);
        // Ends the recording, so that later clicks do not reach geklickt.
        for (const QMetaObject::Connection& c : verbunden)
            QObject::disconnect(c);
    });
    // Sleeps without processing events, so the input above cannot go in before this call has
    // returned.
    QThread::msleep(60);
}

ReportMitEingriffen::ReportMitEingriffen(QWidget* w, platform::DataGrid* grid, QWidget* ausser)
{
    const auto schliessen = [this](QDialog* d) {
        ++vorschauen;
        // Queued before the dialog closes, so the answer is ready when the question follows.
        platform::queueMessageAnswer(6);
        d->reject();
        return 0;
    };
    platform::queueModalHandler(schliessen);
    platform::queueModalHandler(schliessen);   // a second report would show its preview here
    // The signal can come again for further pages; the flag lets only the first one send input.
    kopf_ = QObject::connect(grid, &platform::DataGrid::ReportHeader, w, [this, w, ausser](int, int, QString&) {
        if (!eingegriffen) {
            eingegriffen = true;
            eingriffeWaehrendDesLaufs(w, ausser, geklickt);
        }
    });
}

ReportMitEingriffen::~ReportMitEingriffen() { QObject::disconnect(kopf_); }

} // namespace testenv
