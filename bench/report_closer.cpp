#include "bench/report_closer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace bench {

ReportCloser::ReportCloser()
{
    QCoreApplication::instance()->installEventFilter(this);
}

ReportCloser::~ReportCloser()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QStringList ReportCloser::takeTexts()
{
    return std::exchange(m_texts, {});
}

bool ReportCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            m_texts << box->text();
            // The box starts its own event loop right after it is shown: answer from inside it.
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
