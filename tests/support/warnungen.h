#pragma once
// Qt's warnings while an object of this class lives, for a test that expects none. One at a
// time; the handler in place before comes back when it goes.
#include <QStringList>
#include <QtGlobal>

namespace testenv {

class QtWarnungen {
public:
    QtWarnungen();
    ~QtWarnungen();
    QtWarnungen(const QtWarnungen&) = delete;
    QtWarnungen& operator=(const QtWarnungen&) = delete;

    const QStringList& texte() const { return texte_; }
    void vergessen() { texte_.clear(); }

private:
    QStringList texte_;
    QtMessageHandler vorher_;
};

} // namespace testenv
