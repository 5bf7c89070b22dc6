#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

// A plain text table for the terminal: a title, a header line and rows in aligned columns,
// followed by notes.
class TextTable
{
public:
    explicit TextTable(QString title, QStringList headers);

    void addRow(const QStringList &cells);
    void addNote(const QString &note);

    // Writes the table to standard output.
    void print() const;

private:
    QString m_title;
    QStringList m_headers;
    QList<QStringList> m_rows;
    QStringList m_notes;
};

} // namespace bench
