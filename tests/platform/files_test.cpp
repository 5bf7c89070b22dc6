/*
 * Checks the path queries and the current-directory calls of platform/files.h against real entries
 * on disk. Before each row, init() builds a new tree of files, directories and symlinks and notes
 * where the process stands; cleanup() takes it back there, since the current directory belongs to
 * the whole process. The tables name entries relative to the tree, and resolve() turns them into
 * full paths just before the call.
 */
#include "platform/files.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QtTest calls init() and cleanup() around each row, so no row sees what another did to the tree.
class FilesTest : public QObject
{
    Q_OBJECT

private:
    // A name starting with '/' is taken as it is, any other one inside the fixture.
    QString resolve(const QString &name) const
    {
        // An empty name must stay empty: joined to the fixture it would name the fixture directory
        // itself, and the empty-path rows would test a directory that exists.
        return name.isEmpty() || name.startsWith('/') ? name : m_dir->filePath(name);
    }

    // Replaced in init(); letting go of the old object removes its tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_savedDirectory;

private slots:
    void init()
    {
        testwarnings::failOnWarnings();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir root(m_dir->path());
        // mkpath() on the parent creates .config for the inner file and accepts the root, already
        // there, for the others.
        for (const char *file : {"plain.key", ".hidden", ".config/inner.key", "año ñ.key"}) {
            QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
            QFile entry(root.filePath(file));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        for (const char *directory : {"folder.key", "carpeta ñ €"})
            QVERIFY(root.mkpath(directory));
        // Link targets are relative, so the system resolves them from the link's own directory,
        // wherever the process stands. Nothing named "missing" is created, which leaves the third
        // link dangling.
        QVERIFY(QFile::link("plain.key", root.filePath("link-to-file")));
        QVERIFY(QFile::link("folder.key", root.filePath("link-to-folder")));
        QVERIFY(QFile::link("missing", root.filePath("dangling")));
        m_savedDirectory = QDir::currentPath();
    }

    void cleanup() { QDir::setCurrent(m_savedDirectory); }

    void entriesAreTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("file");
        QTest::newRow("file") << "plain.key" << false << true;
        QTest::newRow("directory named like a file") << "folder.key" << true << false;
        // A hidden file is not found although it exists, while a hidden directory is. Only the
        // last part of the path counts: .config/inner.key is found.
        QTest::newRow("hidden file") << ".hidden" << false << false;
        QTest::newRow("hidden directory") << ".config" << true << false;
        QTest::newRow("file inside a hidden directory") << ".config/inner.key" << false << true;
        QTest::newRow("missing") << "missing.key" << false << false;
        QTest::newRow("symlink to a file") << "link-to-file" << false << true;
        QTest::newRow("symlink to a directory") << "link-to-folder" << true << false;
        QTest::newRow("dangling symlink") << "dangling" << false << false;
        QTest::newRow("non-ASCII file") << "año ñ.key" << false << true;
        QTest::newRow("non-ASCII directory") << "carpeta ñ €" << true << false;
        // A trailing slash asks for a directory, so a plain file named this way is neither.
        QTest::newRow("file with trailing slash") << "plain.key/" << false << false;
        QTest::newRow("directory with trailing slash") << "folder.key/" << true << false;
        QTest::newRow("device") << "/dev/null" << false << true;
        QTest::newRow("empty path") << "" << false << false;
        // The system would take such a name cut at the NUL.
        QTest::newRow("file name with a NUL")
            << QString("plain.key") + QChar::Null + "x" << false << false;
        QTest::newRow("directory name with a NUL")
            << QString("folder.key") + QChar::Null + "x" << false << false;
    }

    void entriesAreTold()
    {
        QFETCH(QString, name);
        QFETCH(bool, directory);
        QFETCH(bool, file);

        QCOMPARE(platform::directoryExists(resolve(name)), directory);
        QCOMPARE(platform::findFile(resolve(name)), file);
    }

    void currentDirectoryRoundTrip_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reached");
        QTest::newRow("directory") << "folder.key"
                                   << "folder.key";
        QTest::newRow("non-ASCII with blanks") << "carpeta ñ €"
                                               << "carpeta ñ €";
        QTest::newRow("symlink, reported resolved") << "link-to-folder"
                                                    << "folder.key";
        // Passed on unresolved. The empty name reached stands for the fixture directory itself.
        QTest::newRow("relative to the current one") << "./.config/.."
                                                     << "";
    }

    void currentDirectoryRoundTrip()
    {
        QFETCH(QString, target);
        QFETCH(QString, reached);
        // The fixture becomes the current directory first, so the call under test has to resolve
        // the relative path against it.
        if (target.startsWith("./"))
            QVERIFY(QDir::setCurrent(m_dir->path()));
        else
            target = resolve(target);

        QVERIFY(platform::setCurrentDirectory(target));

        // Compared in canonical form, because the temporary directory may itself lie behind a
        // symlink.
        const QString expected = QDir(m_dir->filePath(reached)).canonicalPath();
        QCOMPARE(platform::currentDirectory(), expected);
        QCOMPARE(QDir::currentPath(), expected);
    }

    void currentDirectoryIsKeptOnFailure_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing") << "missing";
        QTest::newRow("file") << "plain.key";
        QTest::newRow("dangling symlink") << "dangling";
        QTest::newRow("empty path") << "";
        // The part before the NUL names a real directory, so a name cut there would succeed and
        // move the process.
        QTest::newRow("directory name with a NUL") << QString("carpeta ñ €") + QChar::Null + "x";
    }

    void currentDirectoryIsKeptOnFailure()
    {
        QFETCH(QString, target);
        QVERIFY(QDir::setCurrent(m_dir->filePath("folder.key")));
        const QString before = platform::currentDirectory();

        QVERIFY(!platform::setCurrentDirectory(resolve(target)));

        QCOMPARE(platform::currentDirectory(), before);
        // Checks the starting point too; otherwise two equal but wrong answers would pass.
        QCOMPARE(before, QDir(m_dir->filePath("folder.key")).canonicalPath());
    }

    // The process still stands in the removed directory, which no longer has a path to report. The
    // root path is absolute, so rmdir() works from inside it.
    void removedCurrentDirectoryIsEmpty()
    {
        QDir root(m_dir->path());
        QVERIFY(root.mkdir("doomed"));
        QVERIFY(platform::setCurrentDirectory(root.filePath("doomed")));
        QVERIFY(root.rmdir("doomed"));

        QCOMPARE(platform::currentDirectory(), QString());
    }
};

QTEST_GUILESS_MAIN(FilesTest)
#include "files_test.moc"
