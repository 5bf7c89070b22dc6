#include "bench/text_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bench {
namespace {

QString line(const QStringList &cells, const QList<qsizetype> &widths)
{
    QString text;
    for (qsizetype column = 0; column < widths.size(); ++column) {
        const QString cell = column < cells.size() ? cells[column] : QString();
        text += (column == 0 ? cell.leftJustified(widths[column])
                             : cell.rightJustified(widths[column]));
        if (column + 1 < widths.size())
            text += QStringLiteral("  ");
    }
    return text;
}

} // namespace

TextTable::TextTable(QString title, QStringList headers)
    : m_title(std::move(title)), m_headers(std::move(headers))
{
}

void TextTable::addRow(const QStringList &cells)
{
    m_rows.append(cells);
}

void TextTable::addNote(const QString &note)
{
    m_notes.append(note);
}

void TextTable::print() const
{
    QList<qsizetype> widths;
    for (const QString &header : m_headers)
        widths.append(header.size());
    for (const QStringList &row : m_rows)
        for (qsizetype column = 0; column < std::min(row.size(), widths.size()); ++column)
            widths[column] = std::max(widths[column], row[column].size());

    const QString header = line(m_headers, widths);
    std::printf("\n%s\n\n%s\n%s\n", m_title.toUtf8().constData(), header.toUtf8().constData(),
                std::string(size_t(header.size()), '-').c_str());
    for (const QStringList &row : m_rows)
        std::printf("%s\n", line(row, widths).toUtf8().constData());
    for (const QString &note : m_notes)
        std::printf("%s\n", note.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace bench
