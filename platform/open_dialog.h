#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// An open-file dialog as a component of its window: its settings stay between uses, and it keeps
// the files picked at its last use. It leaves the process's current directory alone.
class OpenDialog
{
public:
    using Filter = QPair<QString, QString>; // text shown, pattern

    QString title;
    QList<Filter> filters;
    QString initialDir;
    QString fileName; // the file of the last confirmed pick, offered again when it opens
    bool multiSelect = false;

    // Shows the dialog modally; true when the user confirmed a pick.
    bool execute(QWidget *parent);

    // Every file picked at the last use, in the dialog's order; empty after a cancelled use.
    const QStringList &files() const { return m_files; }

private:
    QStringList m_files;
};

} // namespace platform
