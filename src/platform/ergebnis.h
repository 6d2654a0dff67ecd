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
// grund may be empty when the caller words the message itself. A module that words the reason
// may name the title of its message, too (titel): the window shows grund under it. Modules show
// no messages themselves. The header needs QtCore only, so every layer (platform, core,
// modules, windows) can use it.
//
// An engine that computes something returns ErgebnisMit<T>: the same kind and reason, and the
// value in wert. wert is there in every case: complete when Ok, what was done so far when
// Abgebrochen (a cancelled evaluation still shows its sums), what the engine could tell when
// it failed (often nothing, a default T).
//   ErgebnisMit<Liste> lade(const QString& pfad, const platform::Progress& progress)
//   {
//       Liste l;
//       if (!datei.open())
//           return Ergebnis::fehler(QStringLiteral("..."));       // wert: Liste()
//       if (!progress(i, n))
//           return {Ergebnis::abgebrochen(), std::move(l)};       // keeps the part read
//       return l;                                                 // Ok
//   }
//   const ErgebnisMit<Liste> r = lade(pfad, lauf.progress());
//   if (r.istFehler()) ShowMsgBox(r.grund, ...);
//   zeige(r.wert);                                                // or *r, r->feld
// An ErgebnisMit<T> is an Ergebnis: a function that only passes the outcome on takes it as one.
#include <QString>
#include <utility>

struct Ergebnis {
    enum Art { Ok, Fehler, Abgebrochen };

    Art art = Ok;
    QString grund;   // German reason of a Fehler (may be empty)
    QString titel;   // the title of the message that shows grund, where the module names it

    Ergebnis() = default;
    Ergebnis(Art a, QString g = QString(), QString t = QString()) : art(a), grund(std::move(g)), titel(std::move(t)) {}

    static Ergebnis ok() { return {}; }
    static Ergebnis fehler(QString grund = QString()) { return {Fehler, std::move(grund)}; }
    static Ergebnis fehler(QString grund, QString titel) { return {Fehler, std::move(grund), std::move(titel)}; }
    static Ergebnis abgebrochen() { return {Abgebrochen}; }

    bool istOk() const { return art == Ok; }
    bool istFehler() const { return art == Fehler; }
    bool istAbgebrochen() const { return art == Abgebrochen; }
    explicit operator bool() const { return art == Ok; }

    friend bool operator==(const Ergebnis& e, Art a) { return e.art == a; }
};

template <typename T>
struct ErgebnisMit : Ergebnis {
    T wert{};

    ErgebnisMit() = default;
    ErgebnisMit(T w) : wert(std::move(w)) {}                            // Ok with its value
    ErgebnisMit(Ergebnis e, T w = T()) : Ergebnis(std::move(e)), wert(std::move(w)) {}
    ErgebnisMit(Art a, T w = T()) : Ergebnis(a), wert(std::move(w)) {}

    static ErgebnisMit fehler(QString grund, T w = T()) { return {Ergebnis::fehler(std::move(grund)), std::move(w)}; }
    static ErgebnisMit abgebrochen(T w = T()) { return {Ergebnis::abgebrochen(), std::move(w)}; }

    // The outcome without the value.
    const Ergebnis& status() const { return *this; }

    T& operator*() { return wert; }
    const T& operator*() const { return wert; }
    T* operator->() { return &wert; }
    const T* operator->() const { return &wert; }
};
