#pragma once

#include <QObject>
#include <QString>

namespace platform {

// Components owned by a container, apart from Qt's parent tree: a control can be shown inside a
// container without belonging to it (the headers of a results box), and look-up by name must stay
// fast for thousands of components.

// Makes owner the owner of component; the component leaves the owner's list when it is destroyed.
void own(QObject *owner, QObject *component);

// The first component in owner's list whose name equals name, letter case ignored; none when none.
QObject *findComponent(const QObject *owner, const QString &name);

// prefix followed by the first number k = 1, 2, ... that names no component of owner.
QString firstFreeName(const QObject *owner, const QString &prefix);

// Frees a component: it leaves its owner's list and, for a control, its parent and the screen.
void freeComponent(QObject *component);

} // namespace platform
