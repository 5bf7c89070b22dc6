// The real openssl in a start directory whose filesystem fills up: it exits with 0 and leaves keys
// and dumps empty or cut short. The filesystem is a 16 KiB tmpfs, mounted in a mount namespace
// of the test's own, so that nothing stays mounted whatever becomes of the test.

#include "tests/gui/support.h"

#include "core/keys.h"
#include "core/messages.h"
#include "platform/components.h"
#include "platform/scroll_box.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using guitest::ModalAnswers;
using guitest::Workbench;

namespace {

QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

bool writeProcFile(const char *path, const std::string &content)
{
    std::ofstream file(path);
    file << content;
    file.close();
    return bool(file);
}

// Gives the process a mount namespace of its own, which the kernel takes away with the process:
// root needs only that, anyone else a user namespace too. Why it cannot, or an empty text.
QString enterOwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWNS)");
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        // Our own ids inside, so that the files keep their owner.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map",
                           std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map",
                           std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return systemError("writing the user namespace's id maps");
    }
    // A mount made here must not spread to the namespace that the system uses.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("making / private");
    return QString();
}

// Taken before main, while the process has one thread: a process with several cannot enter a new
// user or mount namespace.
const QString noNamespace = enterOwnMountNamespace();

// A tmpfs mounted over dir for the life of the object; lazily unmounted, so that a current
// directory inside it does not keep it.
class Tmpfs
{
public:
    Tmpfs(const QString &dir, const QByteArray &size) : m_dir(QFile::encodeName(dir))
    {
        if (::mount("tmpfs", m_dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    QByteArray("size=" + size).constData()) != 0)
            m_error = systemError("mount -t tmpfs");
    }
    ~Tmpfs()
    {
        if (m_error.isEmpty())
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;

    QString error() const { return m_error; }

private:
    QByteArray m_dir;
    QString m_error;
};

// Takes what room is left, so that nothing more can be written.
void fillUp(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (file.write(block) == block.size() && file.flush())
        ;
}

QString keyFile(int number)
{
    return QString::fromStdString(core::keyFileName("clave", number));
}

} // namespace

class FullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void lostKeysAndDumpsAreReported();
};

void FullDiskTest::lostKeysAndDumpsAreReported()
{
    if (!noNamespace.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own to mount a small filesystem in (" +
                         noNamespace + ")"));
    Workbench bench;
    const Tmpfs disk(bench.dir(), "16k");
    if (!disk.error().isEmpty())
        QSKIP(qPrintable("cannot mount a small filesystem (" + disk.error() + ")"));

    ModalAnswers answers;
    bench.get<QLineEdit>("TENumClaves")->setText(QStringLiteral("40"));
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8(core::generationError)});
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(bench.get<QProgressBar>("PBProgreso")->isHidden());
    QVERIFY(bench.get<QWidget>("BtEjecutar")->isEnabled());
    QCOMPARE(bench.rsa().cursor().shape(), Qt::ArrowCursor);
    // The run stopped at the first key that the disk had no room for, and left it there.
    int lost = 1;
    while (guitest::keyDescription(bench.path(keyFile(lost))) ==
           QStringLiteral("Private-Key: (1024 bit, 2 primes)"))
        ++lost;
    QVERIFY2(lost > 1 && lost < 40, qPrintable(QString::number(lost)));
    QVERIFY(QFile::exists(bench.path(keyFile(lost))));
    QVERIFY(!QFile::exists(bench.path(keyFile(lost + 1))));

    // The whole keys lie on a disk with no room left for their dumps.
    fillUp(bench.path("relleno"));
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QStringList picked;
    QStringList refusals;
    for (int number = 1; number < lost; ++number) {
        picked << keyFile(number);
        refusals << QString::fromStdString(core::refusedKeyFile(keyFile(number).toStdString()));
    }
    answers.thenPickFiles(picked);
    guitest::click(bench.get<QPushButton>("BtSelecArchivos"));
    QCOMPARE(bench.rsa().ArchivosClave.size(), picked.size());
    for (int i = 0; i < picked.size(); ++i)
        answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.texts().mid(1), refusals);
    QCOMPARE(answers.unexpected(), 0);
    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    QVERIFY(!platform::findComponent(box, QStringLiteral("LbPrimo1")));
    QVERIFY(!platform::findComponent(box, QStringLiteral("TEPrimo1")));
    QVERIFY(bench.get<QProgressBar>("PBProgreso")->isHidden());
    QVERIFY(bench.get<QWidget>("BtProcesar")->isEnabled());
    QCOMPARE(bench.rsa().cursor().shape(), Qt::ArrowCursor);
    for (const QString &key : picked)
        QVERIFY2(QFile::exists(bench.path("RSA" + key)), qPrintable(key));
}

VINTRELO_GUI_TEST_MAIN(FullDiskTest)
#include "full_disk_test.moc"
