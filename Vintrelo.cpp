#include "forms/Acerca_de.h"
#include "forms/main_window.h"
#include "platform/application.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    platform::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/vintrelo.png")));

    TRSA RSA;
    TAcercade Acercade(&RSA);
    RSA.setAcercade(&Acercade);

    RSA.show();
    return app.exec();
}
