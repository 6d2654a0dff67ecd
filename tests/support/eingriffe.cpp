#include "support/eingriffe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace testenv {

void eingriffeWaehrendDesLaufs(QWidget* w, QWidget* ausser, QStringList& geklickt)
{
    QTimer::singleShot(0, w, [w, ausser, &geklickt] {
        const QList<QAbstractButton*> knoepfe = w->findChildren<QAbstractButton*>();
        QList<QMetaObject::Connection> verbunden;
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
        for (const QMetaObject::Connection& c : verbunden)
            QObject::disconnect(c);
    });
    QThread::msleep(60);
}

} // namespace testenv
