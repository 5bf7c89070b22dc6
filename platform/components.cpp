/*
 * Keeps, for each owner, a register of its components that answers look-ups by name and offers
 * unused numbered names. The register is itself a child object of the owner, made at the first
 * own() call and destroyed with the owner. Signals from the components keep it current when they
 * are renamed or destroyed, so callers never update it by hand.
 */
#include "platform/components.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

#include <algorithm>

namespace platform {
namespace {

// The list of one owner: each component's place in it for "first match", an index by folded
// name for speed, and per prefix the lowest number that may still be free (every number below
// it is taken).
class ComponentList : public QObject
{
public:
    explicit ComponentList(QObject *owner) : QObject(owner) { setObjectName(listName()); }

    static QString listName() { return QStringLiteral("_vintrelo_components"); }

    static ComponentList *of(const QObject *owner)
    {
        // A recursive search could return the register of a nested container when this owner has
        // none.
        return owner->findChild<ComponentList *>(listName(), Qt::FindDirectChildrenOnly);
    }

    void add(QObject *component)
    {
        // The entry must exist before rename() runs, which reads its old name; that name starts
        // empty, so nothing is dropped.
        m_entries.insert(component, {QString(), m_nextPlace++});
        rename(component);
        connect(component, &QObject::objectNameChanged, this,
                [this, component] { rename(component); });
        connect(component, &QObject::destroyed, this, [this, component] { remove(component); });
    }

    QObject *find(const QString &name) const
    {
        const QList<QObject *> matches = m_index.values(name.toCaseFolded());
        if (matches.isEmpty())
            return nullptr;
        if (matches.size() == 1)
            return matches.front();
        // The hash keeps no order of adding, and a rename inserts again, so the place decides
        // between equal names.
        return *std::min_element(matches.begin(), matches.end(), [this](QObject *a, QObject *b) {
            return m_entries.value(a).place < m_entries.value(b).place;
        });
    }

    QString firstFree(const QString &prefix)
    {
        const QString folded = prefix.toCaseFolded();
        // The reference stores progress between calls. With 1 and 2 taken, k stops at 3, and the
        // next call starts there. The number is not reserved: until a component takes the name,
        // the same one is offered again.
        qint64 &k = m_lowestFree[folded];
        if (k < 1)
            k = 1;
        while (m_index.contains(folded + QString::number(k)))
            ++k;
        return prefix + QString::number(k);
    }

private:
    void rename(QObject *component)
    {
        Entry &entry = m_entries[component];
        forget(entry.folded, component);
        const QString folded = component->objectName().toCaseFolded();
        entry.folded = folded;
        if (!folded.isEmpty())
            m_index.insert(folded, component);
    }

    void remove(QObject *component) { forget(m_entries.take(component).folded, component); }

    // Drops one index entry of a name that is leaving, and lowers the free-number hint it frees.
    void forget(const QString &folded, QObject *component)
    {
        if (folded.isEmpty())
            return;
        // Another component may still hold the same name, so a lowered hint can point at a taken
        // number; the loop in firstFree() steps past it.
        m_index.remove(folded, component);
        for (auto hint = m_lowestFree.begin(); hint != m_lowestFree.end(); ++hint) {
            if (!folded.startsWith(hint.key()))
                continue;
            const QStringView digits = QStringView(folded).mid(hint.key().size());
            bool ok = false;
            const qint64 k = digits.toLongLong(&ok);
            // Only digits written as firstFree() writes them count: with the hint at 5, freeing
            // number 2 lowers it to 2, but "02" changes nothing.
            if (ok && k > 0 && QString::number(k) == digits && k < hint.value())
                hint.value() = k;
        }
    }

    struct Entry
    {
        QString folded;
        quint64 place;
    };

    QHash<QObject *, Entry> m_entries;
    quint64 m_nextPlace = 0;
    QMultiHash<QString, QObject *> m_index;
    QHash<QString, qint64> m_lowestFree;
};

} // namespace

void own(QObject *owner, QObject *component)
{
    ComponentList *list = ComponentList::of(owner);
    if (!list)
        list = new ComponentList(owner);
    list->add(component);
}

QObject *findComponent(const QObject *owner, const QString &name)
{
    const ComponentList *list = ComponentList::of(owner);
    return list ? list->find(name) : nullptr;
}

QString firstFreeName(const QObject *owner, const QString &prefix)
{
    ComponentList *list = ComponentList::of(owner);
    return list ? list->firstFree(prefix) : prefix + QStringLiteral("1");
}

void freeComponent(QObject *component)
{
    // The destroyed signal takes the component off its owner's list.
    delete component;
}

} // namespace platform
