// The layer rule, checked over the source tree: a module (any file that is no window, i.e.
// not frm*/form* and not *_ui.*) includes no widget, GUI, printing or chart header and no
// window header; no file of src/core or src/platform includes a window of a later
// subsystem (the start-up gets its main window from src/main.cpp); and no file outside
// src/mainwindow includes the main window's class (child windows use hauptfenster_ui.h).
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool istFenster(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(frm|form)[A-Z]|_ui\\.(cpp|h)$"));
    return re.match(name).hasMatch();
}

struct Verstoss {
    QString datei;
    QString zeile;
};

std::vector<Verstoss> pruefe(const QString& src)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression gui(QStringLiteral("^Qt(Gui|Widgets|PrintSupport|Charts|OpenGL)(/|$)"));
    static const QStringList spaeter = {"mainwindow/", "selection/", "winnings/", "slips/", "history/", "statistics/"};
    std::vector<Verstoss> v;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString rel = QDir(src).relativeFilePath(pfad);
        const bool modul = !istFenster(QFileInfo(pfad).fileName()) && rel.contains(QLatin1Char('/'));
        const bool unten = rel.startsWith(QLatin1String("core/")) || rel.startsWith(QLatin1String("platform/"));
        const bool fremd = rel.contains(QLatin1Char('/')) && !rel.startsWith(QLatin1String("mainwindow/"));
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString ziel = m.next().captured(1);
            const QString name = QFileInfo(ziel).fileName();
            const bool fensterKopf = ziel.contains(QLatin1Char('/')) && istFenster(name);
            if (modul && (gui.match(ziel).hasMatch() || fensterKopf))
                v.push_back({rel, ziel});
            else if (unten && fensterKopf && std::any_of(spaeter.begin(), spaeter.end(), [&](const QString& s) { return ziel.startsWith(s); }))
                v.push_back({rel, ziel});
            else if (fremd && ziel == QLatin1String("mainwindow/frmMain.h"))
                v.push_back({rel, ziel});
        }
    }
    return v;
}

} // namespace

TEST(Modulregel, ModulesIncludeNoWidgetOrWindowHeaderAndCoreNoLaterWindow)
{
    const QString src = QDir::cleanPath(QStringLiteral(QUOTARA_DIST "/../src"));
    ASSERT_TRUE(QFileInfo(src + "/core").isDir());
    for (const Verstoss& x : pruefe(src))
        ADD_FAILURE() << x.datei.toStdString() << " includes " << x.zeile.toStdString();
}

TEST(Modulregel, TheCheckFindsAWidgetIncludeInAModuleAndTheMainWindowInAChild)
{
    const QString tmp = QDir::tempPath() + "/modulregel_" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(tmp + "/core");
    QFile f(tmp + "/core/modBeispiel.cpp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#include <QtWidgets/QWidget>\n#include \"mainwindow/frmMain.h\"\n#include <QString>\n");
    f.close();
    QFile g(tmp + "/core/modMain_ui.cpp");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("#include \"mainwindow/frmMain.h\"\n#include \"platform/langerbefehl_ui.h\"\n");
    g.close();
    QDir().mkpath(tmp + "/history");
    QFile h(tmp + "/history/frmHistory.cpp");
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("#include \"mainwindow/frmMain.h\"\n#include \"core/hauptfenster_ui.h\"\n");
    h.close();
    const auto v = pruefe(tmp);
    QDir(tmp).removeRecursively();
    ASSERT_EQ(v.size(), 4u);
}
