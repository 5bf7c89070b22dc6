#include "platform/open_dialog.h"

#include <QFileDialog>

namespace platform {

bool OpenDialog::execute(QWidget *parent)
{
    m_files.clear();
    QFileDialog dialog(parent, title, initialDir);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt insists that every file of a multiple pick exists; a single pick may name a missing file.
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList nameFilters;
    for (const Filter &filter : filters)
        nameFilters << QStringLiteral("%1 (%2)").arg(filter.first, filter.second);
    dialog.setNameFilters(nameFilters);
    // A multiple pick opens in its initial folder; a single pick offers its last file again.
    if (!multiSelect && !fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_files = dialog.selectedFiles();
    if (!m_files.isEmpty())
        fileName = m_files.front();
    return true;
}

} // namespace platform
