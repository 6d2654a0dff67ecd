#pragma once
// How a command, a file operation or an engine ended: the one result type of the program.
//
// How to use it:
//   Ergebnis schreibe(...)
//   {
//       if (!out.open())
//           return Ergebnis::fehler(QStringLiteral("Die Datei ... konnte nicht angelegt werden."));
//       if (!progress(i, n))
//           return Ergebnis::abgebrochen();
//       return Ergebnis::ok();
//   }
//   const Ergebnis e = schreibe(...);
//   if (e.istAbgebrochen()) ...;                    // the player cancelled: no message
//   else if (!e) ShowMsgBox(e.grund, vbCritical, ...);      // failed: grund is the German reason to show
//   e == Ergebnis::Ok / e != Ergebnis::Fehler       // comparing with the kind works, too
// grund may be empty when the caller words the message itself. The header needs QtCore only,
// so every layer (platform, core, modules, windows) can use it.
#include <QString>

struct Ergebnis {
    enum Art { Ok, Fehler, Abgebrochen };

    Art art = Ok;
    QString grund;   // German reason of a Fehler (may be empty)

    Ergebnis() = default;
    Ergebnis(Art a, QString g = QString()) : art(a), grund(std::move(g)) {}

    static Ergebnis ok() { return {}; }
    static Ergebnis fehler(QString grund = QString()) { return {Fehler, std::move(grund)}; }
    static Ergebnis abgebrochen() { return {Abgebrochen}; }

    bool istOk() const { return art == Ok; }
    bool istFehler() const { return art == Fehler; }
    bool istAbgebrochen() const { return art == Abgebrochen; }
    explicit operator bool() const { return art == Ok; }

    friend bool operator==(const Ergebnis& e, Art a) { return e.art == a; }
};
