// The layer rule, checked over the source tree. The folders stand in layers that point one
// way: platform <- core <- the subsystem folders (selection, winnings, history, slips,
// statistics) <- mainwindow <- src/main.cpp; a file includes nothing of a higher layer, and a
// subsystem includes nothing of another subsystem. A module (any file that is no window, i.e.
// not frm*/form* and not *_ui.*) includes no widget, GUI, printing or chart header and no
// window header. No two windows include each other (one opens the other through the main
// window). Quoted includes are resolved the way the compiler finds them: a name without a
// folder, or one starting with "./" or "../", from the including file's folder; any other from
// src.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <tuple>
#include <gtest/gtest.h>

namespace {

bool istFenster(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(frm|form)[A-Z]|_ui\\.(cpp|h)$"));
    return re.match(name).hasMatch();
}

// The layer of a path below src; -1 for a folder outside the layers.
int schicht(const QString& rel)
{
    if (!rel.contains(QLatin1Char('/')))
        return 4;                                      // src/main.cpp
    const QString ordner = rel.section(QLatin1Char('/'), 0, 0);
    if (ordner == QLatin1String("platform"))
        return 0;
    if (ordner == QLatin1String("core"))
        return 1;
    static const QStringList teile = {"selection", "winnings", "history", "slips", "statistics"};
    if (teile.contains(ordner))
        return 2;
    if (ordner == QLatin1String("mainwindow"))
        return 3;
    return -1;
}

// "selection/frmKenoType.cpp" -> "selection/frmKenoType": a window's header and source as one.
QString ohneEndung(const QString& rel)
{
    return rel.left(rel.lastIndexOf(QLatin1Char('.')));
}

struct Befund {
    QString datei;
    QString ziel;      // the included file, below src
    bool operator==(const Befund&) const = default;
    bool operator<(const Befund& o) const { return std::tie(datei, ziel) < std::tie(o.datei, o.ziel); }
};

std::vector<Befund> pruefe(const QString& src)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression gui(QStringLiteral("^Qt(Gui|Widgets|PrintSupport|Charts|OpenGL)(/|$)"));
    std::vector<Befund> v;
    std::set<std::pair<QString, QString>> fensterKanten;   // window -> window it includes
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString rel = QDir(src).relativeFilePath(pfad);
        const QString ordner = QFileInfo(rel).path();            // "." for src itself
        const bool modul = !istFenster(QFileInfo(pfad).fileName()) && rel.contains(QLatin1Char('/'));
        const int eigene = schicht(rel);
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const QString name = treffer.captured(2);
            if (treffer.captured(1) == QLatin1String("<")) {
                if (modul && gui.match(name).hasMatch())
                    v.push_back({rel, name});
                continue;
            }
            const bool relativ = !name.contains(QLatin1Char('/')) || name.startsWith(QLatin1String("./"))
                                 || name.startsWith(QLatin1String("../"));
            const QString ziel = QDir::cleanPath(relativ ? ordner + QLatin1Char('/') + name : name);
            const int s = schicht(ziel);
            const bool aufwaerts = eigene >= 0 && s > eigene;
            const bool seitwaerts = eigene == 2 && s == 2 && ziel.section(QLatin1Char('/'), 0, 0) != rel.section(QLatin1Char('/'), 0, 0);
            const bool fensterImModul = modul && istFenster(QFileInfo(ziel).fileName());
            if (aufwaerts || seitwaerts || fensterImModul)
                v.push_back({rel, ziel});
            if (istFenster(QFileInfo(rel).fileName()) && istFenster(QFileInfo(ziel).fileName()))
                fensterKanten.insert({ohneEndung(rel), ohneEndung(ziel)});
        }
    }
    // Two windows whose files include each other's header: the pair once, in name order.
    for (const auto& [von, nach] : fensterKanten)
        if (von < nach && fensterKanten.contains({nach, von}))
            v.push_back({von, nach});
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(Modulregel, LayersPointOneWayAndModulesIncludeNoWidgetOrWindowHeader)
{
    const QString src = QDir::cleanPath(QStringLiteral(QUOTARA_DIST "/../src"));
    ASSERT_TRUE(QFileInfo(src + "/core").isDir());
    for (const Befund& x : pruefe(src))
        ADD_FAILURE() << x.datei.toStdString() << " includes " << x.ziel.toStdString();
}

TEST(Modulregel, TheCheckFindsExactlyThePlantedArrows)
{
    const QString tmp = QDir::tempPath() + "/modulregel_" + QString::number(QCoreApplication::applicationPid());
    struct Datei {
        const char* pfad;
        const char* text;
    };
    for (const Datei& d : {
             Datei{"core/modBeispiel.cpp", "#include <QtWidgets/QWidget>\n#include \"mainwindow/frmMain.h\"\n#include <QString>\n"},
             Datei{"core/modMain_ui.cpp", "#include \"mainwindow/frmMain.h\"\n#include \"platform/langerbefehl_ui.h\"\n"},
             Datei{"core/modZwei.cpp", "#include \"frmSplash.h\"\n#include \"records.h\"\n"},
             Datei{"core/modLAND.cpp", "#include \"mainwindow/modOptionen.h\"\n"},
             Datei{"history/frmHistory.cpp", "#include \"mainwindow/frmMain.h\"\n#include \"core/hauptfenster_ui.h\"\n"},
             Datei{"history/modArchiv.cpp", "#include \"modHistorie.h\"\n#include \"../core/records.h\"\n"},
             Datei{"slips/frmPrintX.cpp", "#include \"../mainwindow/frmMain.h\"\n#include \"frmPrintersetup.h\"\n"},
             Datei{"statistics/frmAuswertung.cpp", "#include \"mainwindow/frmOptionen.h\"\n#include \"selection/frmZahlenauswahl.h\"\n"},
             Datei{"winnings/modGewinne.cpp", "#include \"../history/modHistorie.h\"\n#include \"../core/records.h\"\n"},
             Datei{"selection/frmEins.cpp", "#include \"frmZwei.h\"\n#include \"frmDrei.h\"\n"},
             Datei{"selection/frmZwei.h", "#include \"frmEins.h\"\n"},
             Datei{"selection/frmDrei.cpp", "#include \"selection/frmZwei.h\"\n"},
             Datei{"platform/shell.cpp", "#include \"selection/modSysteme.h\"\n#include \"core/globals.h\"\n#include \"appdirs.h\"\n"},
             Datei{"mainwindow/frmMain.cpp", "#include \"selection/frmZahlenauswahl.h\"\n#include \"frmOptionen.h\"\n"},
             Datei{"main.cpp", "#include \"mainwindow/frmMain.h\"\n"},
         }) {
        QDir().mkpath(QFileInfo(tmp + "/" + d.pfad).path());
        QFile f(tmp + "/" + d.pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.text);
    }
    const auto v = pruefe(tmp);
    QDir(tmp).removeRecursively();
    const std::vector<Befund> erwartet = {
        {"core/modBeispiel.cpp", "QtWidgets/QWidget"},
        {"core/modBeispiel.cpp", "mainwindow/frmMain.h"},
        {"core/modLAND.cpp", "mainwindow/modOptionen.h"},
        {"core/modMain_ui.cpp", "mainwindow/frmMain.h"},
        {"core/modZwei.cpp", "core/frmSplash.h"},
        {"history/frmHistory.cpp", "mainwindow/frmMain.h"},
        {"platform/shell.cpp", "core/globals.h"},
        {"platform/shell.cpp", "selection/modSysteme.h"},
        {"selection/frmEins", "selection/frmZwei"},
        {"slips/frmPrintX.cpp", "mainwindow/frmMain.h"},
        {"statistics/frmAuswertung.cpp", "mainwindow/frmOptionen.h"},
        {"statistics/frmAuswertung.cpp", "selection/frmZahlenauswahl.h"},
        {"winnings/modGewinne.cpp", "history/modHistorie.h"},
    };
    EXPECT_EQ(v, erwartet);
}
