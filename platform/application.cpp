#include "platform/application.h"

#include "platform/message_box.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {
namespace {

void installSpanish(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (translator->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void installFonts()
{
    // Debian keeps Wine's Tahoma outside fontconfig's path; Verdana has no Debian package. Wine's
    // bold Tahoma draws wide and thin, so bold text uses Qt's emboldened regular face.
    if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) < 0)
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installSpanish(this);
    installFonts();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = true;
    // A failure ends the handler; the event then counts as handled.
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void showFailure(const QString &text)
{
    messageBox(text + QLatin1Char('.'), applicationTitle(), MbOk | MbIconStop);
}

} // namespace platform
