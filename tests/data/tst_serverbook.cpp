// The book in a PostgreSQL database: its address, its making and opening, its format, its
// refusals, and the copies between a book file and a server book. The tests that need a server
// take its admin URI from QUILLAN_TEST_SERVER and make a database of their own on it.
#include "data/booklocation.h"
#include "data/booktransfer.h"
#include "data/database.h"
#include "data/messages.h"
#include "data/serverprobe.h"
#include "data/serverschema.h"
#include "support/datarows.h"
#include "support/testbook.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

BookLocation adminLocation() {
    return BookLocation::parse(qEnvironmentVariable("QUILLAN_TEST_SERVER"));
}

// The admin URI with its database, user or password replaced.
BookLocation serverLocation(const QString& database, const QString& user = {}) {
    const BookLocation admin = adminLocation();
    QString uri = QStringLiteral("postgresql://%1@/%2?host=%3")
                      .arg(user.isEmpty() ? admin.userName() : user, database,
                           QString::fromLatin1(QUrl::toPercentEncoding(admin.host())));
    if (admin.port() > 0)
        uri += QStringLiteral("&port=%1").arg(admin.port());
    return BookLocation::parse(uri);
}

// A database of its own for one test on the test server, dropped afterwards.
class ServerDatabase {
public:
    ServerDatabase()
        : m_name(QStringLiteral("quillan_serverbook_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(serial().fetchAndAddRelaxed(1))) {
        admin(QStringLiteral("CREATE DATABASE %1").arg(m_name));
    }
    ~ServerDatabase() {
        try {
            admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (...) {
            // A database left behind goes with the throwaway cluster.
        }
    }
    BookLocation location(const QString& user = {}) const { return serverLocation(m_name, user); }
    // Runs statements on the database without any check (to make the case under test).
    void sql(const QStringList& statements, const QString& user = {}) const {
        Database db(QStringLiteral("quillan-test-server-sql"));
        db.openForCreate(location(user));
        for (const QString& statement : statements)
            db.exec(statement);
    }
    QVariant value(const QString& query) const {
        Database db(QStringLiteral("quillan-test-server-value"));
        db.openForCreate(location());
        return db.scalar(query);
    }
    static void admin(const QString& statement) {
        Database db(QStringLiteral("quillan-test-server-admin"));
        db.openForCreate(adminLocation());
        db.exec(statement);
    }

private:
    static QAtomicInteger<int>& serial() {
        static QAtomicInteger<int> counter = 0;
        return counter;
    }
    QString m_name;
};

#define NEEDS_SERVER()                                                                             \
    if (qEnvironmentVariableIsEmpty("QUILLAN_TEST_SERVER"))                                        \
    QSKIP("QUILLAN_TEST_SERVER names no PostgreSQL server to test on")

// The description of the Failure `run` throws, or "" when it throws none.
template <typename F> QString refusal(F run) {
    try {
        run();
    } catch (const Failure& failure) {
        return failure.description();
    }
    return {};
}

// Runs quillan_copybook; its exit code and what it wrote to stderr.
std::pair<int, QString> copyBook(const QString& from, const QString& to) {
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quillan_copybook"),
               {from, to});
    tool.waitForFinished(120000);
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()};
}

// Every row of every table of the book open on db, table by table, as texts in a set order.
QStringList everyRow(const Database& db) {
    QStringList all;
    for (const QString& table : BookTransfer::tables(db)) {
        QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM ") + SqlDialect::quoted(table));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        rows.sort();
        all << rows;
    }
    return all;
}

} // namespace

class TestServerBook : public QObject {
    Q_OBJECT

private slots:
    // A book is named by a path or by a server's URI, read as libpq reads it; the URI is shown
    // without its password, and a URI that cannot be read is refused with the reason.
    void location_data() {
        // parts: engine|host|port|database|user|password|options; "!" starts a refusal's reason
        columns<QString, QString, QString>("text", "parts", "shown");
        addRow("file", "/home/ann/cashbook.mdb", "0||-1||||", "/home/ann/cashbook.mdb");
        addRow("full", "postgresql://ann:s3cret@db.example.org:5433/books?sslmode=require",
               "1|db.example.org|5433|books|ann|s3cret|sslmode='require'",
               "postgresql://ann@db.example.org:5433/books?sslmode=require");
        addRow("socket folder", "postgres://%2Fvar%2Frun%2Fpostgresql/books",
               "1|/var/run/postgresql|-1|books|||", "postgres://%2Fvar%2Frun%2Fpostgresql/books");
        addRow("host and password as parameters",
               "postgresql:///books?host=/tmp/pg&port=6000&password=x&user=bob",
               "1|/tmp/pg|6000|books|bob|x|",
               "postgresql:///books?host=/tmp/pg&port=6000&user=bob");
        addRow("IPv6", "postgresql://[::1]:5432/books", "1|::1|5432|books|||",
               "postgresql://[::1]:5432/books");
        addRow("service only", "postgresql:///?service=accounts", "1||-1||||service='accounts'",
               "postgresql:///?service=accounts");
        addRow("port not a number", "postgresql://ann:pw@db:54x2/books",
               "!the port \"54x2\" is not a port number", "postgresql://ann@db:54x2/books");
        addRow("unknown parameter", "postgresql://db/books?options=-c%20x",
               "!the parameter \"options\" is not one a book's address takes",
               "postgresql://db/books?options=-c%20x");
        addRow("SSL mode", "postgresql://db/books?sslmode=maybe",
               "!\"maybe\" is not an SSL mode (disable, allow, prefer, require, verify-ca, "
               "verify-full)",
               "postgresql://db/books?sslmode=maybe");
        addRow("several hosts", "postgresql://a,b/books",
               "!a book is on one server, and \"a,b\" names several", "postgresql://a,b/books");
    }

    void location() {
        auto [text, parts, shown] = fetch<QString, QString, QString>("text", "parts", "shown");
        if (parts.startsWith(QLatin1Char('!'))) {
            QCOMPARE(refusal([&] { BookLocation::parse(text); }),
                     Messages::badServerUri(shown, parts.mid(1)));
            return;
        }
        const BookLocation location = BookLocation::parse(text);
        QCOMPARE(QStringList({QString::number(int(location.isServer())), location.host(),
                              QString::number(location.port()), location.databaseName(),
                              location.userName(), location.password(), location.connectOptions()})
                     .join(QLatin1Char('|')),
                 parts);
        QCOMPARE(location.shown(), shown);
    }

    // A new book in an empty database: the book file's tables and fields, named with their
    // case, codes compared without case, exact money, the totals kept by the triggers, the
    // format version in its table; opened again as it was made.
    void serverBook() {
        NEEDS_SERVER();
        const ServerDatabase server;
        ServerSchema::createBook(server.location());
        Database db;
        QVERIFY(!db.open(server.location()).ran());
        QVERIFY(db.dialect().isServer());
        QVERIFY(!db.isReadOnly());
        QCOMPARE(db.scalar("SELECT \"Version\" FROM \"tblBookFormat\"").toInt(),
                 BookFormat::currentVersion());
        QCOMPARE(db.scalar("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
                           "attrelid = '\"tblCashbook\"'::regclass AND attname = 'TransID'")
                     .toString(),
                 QStringLiteral("citext"));
        QCOMPARE(db.scalar("SELECT \"NextCheque\" FROM \"tblBankDetails\"").toInt(), 1001);
        // A query read while others run on the same connection keeps its rows.
        QSqlQuery departments = db.exec("SELECT \"DeptCode\" FROM \"tblDepartments\" ORDER BY 1");
        QStringList accountsOf;
        while (departments.next())
            accountsOf << departments.value(0).toString() +
                              db.scalar("SELECT COUNT(*) FROM \"tblChartOfAccountsSample\" "
                                        "WHERE \"DeptCode\" = ?",
                                        {departments.value(0)})
                                  .toString();
        QCOMPARE(accountsOf, QStringList({QStringLiteral("ADMIN2"), QStringLiteral("SALES3"),
                                          QStringLiteral("SERV2")}));

        // Codes without case: found in either case, and a second one in another case refused.
        QCOMPARE(db.scalar("SELECT \"DeptDescription\" FROM \"tblDepartments\" WHERE "
                           "\"DeptCode\" = ?",
                           {QStringLiteral("admin")})
                     .toString(),
                 QStringLiteral("Administration"));
        try {
            db.exec("INSERT INTO \"tblDepartments\" (\"DeptCode\") VALUES (?)",
                    {QStringLiteral("Sales")});
            QFAIL("a department repeated in another case was taken");
        } catch (const Failure& failure) {
            QVERIFY(failure.isDuplicateKey());
        }
        // ... and skipped by the dialect's insert that ignores the keys already held.
        db.exec(db.dialect().insertOrIgnore(
                    "INTO \"tblDepartments\" (\"DeptCode\", \"DeptDescription\") VALUES (?, ?)"),
                {QStringLiteral("Sales"), QStringLiteral("Sales again")});
        QCOMPARE(db.scalar("SELECT string_agg(\"DeptDescription\", ',') FROM \"tblDepartments\" "
                           "WHERE \"DeptCode\" = 'SALES'")
                     .toString(),
                 QStringLiteral("Sales Department"));

        // Money beyond a double's exact range, and the totals following every change.
        const qint64 big = 9'007'199'254'740'993LL;
        const QString insert = QStringLiteral(
            "INSERT INTO \"tblCashbook\" (\"TransID\", \"TransDate\", \"TransStatus\", "
            "\"DoubleEntryBank\") VALUES (?, ?, ?, ?)");
        db.exec(insert,
                {QStringLiteral("1001"), QStringLiteral("2024-03-05"), QStringLiteral("1"), big});
        db.exec(insert,
                {QStringLiteral("1002"), QStringLiteral("2024-03-09"), QStringLiteral("1"), -2500});
        db.exec(insert, {QStringLiteral("1003"), QVariant(), QVariant(), 700});
        db.exec("UPDATE \"tblCashbook\" SET \"TransStatus\" = '2' WHERE \"TransID\" = '1002'");
        db.exec("DELETE FROM \"tblCashbook\" WHERE \"TransID\" = '1003'");
        QCOMPARE(db.scalar("SELECT \"DoubleEntryBank\" FROM \"tblCashbook\" WHERE \"TransID\" "
                           "= '1001'")
                     .toLongLong(),
                 big);
        QSqlQuery totals = db.exec("SELECT \"TransStatus\" || '|' || \"Period\" || '|' || "
                                   "\"Amount\" || '|' || \"Transactions\" FROM "
                                   "\"tblCashbookTotals\" ORDER BY 1");
        QStringList kept;
        while (totals.next())
            kept << totals.value(0).toString();
        QCOMPARE(kept, QStringList({QStringLiteral("1|202403|9007199254740993|1"),
                                    QStringLiteral("2|202403|-2500|1")}));
    }

    // What is no book, or a book this build cannot read, is refused with the reason and left
    // as it is; so is a server that does not answer or refuses the login.
    void refusals_data() {
        // change: what is done to the book's database first (-: nothing made, +: a book made);
        // differences: what the schema check names
        columns<QString, QString, QStringList>("change", "expected", "differences");
        addRow("newer book", "+UPDATE \"tblBookFormat\" SET \"Version\" = \"Version\" + 1", "newer",
               QStringList());
        addRow("version no build made", "+UPDATE \"tblBookFormat\" SET \"Version\" = 4", "unknown",
               QStringList());
        addRow("another program's mark", "+UPDATE \"tblBookFormat\" SET \"ApplicationId\" = 7",
               "foreign", QStringList());
        addRow("another program's tables", "-CREATE TABLE orders (id integer)", "foreign",
               QStringList());
        addRow("someone's trigger",
               "+CREATE FUNCTION audit() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN "
               "NULL; END'; CREATE TRIGGER audited AFTER INSERT ON \"tblCashbook\" FOR EACH "
               "ROW EXECUTE FUNCTION audit()",
               "not as made",
               QStringList(
                   {Messages::schemaExtra(QStringLiteral("function"), QStringLiteral("audit")),
                    Messages::schemaExtra(QStringLiteral("trigger"), QStringLiteral("audited"))}));
        addRow("money as a fraction",
               "+ALTER TABLE \"tblCashbook\" ALTER \"OffsetAmount\" TYPE numeric", "not as made",
               QStringList({Messages::schemaChanged(QStringLiteral("field"),
                                                    QStringLiteral("tblCashbook.OffsetAmount"))}));
        addRow("no database", "-", "no database", QStringList());
        addRow("no such login", "-", "no login", QStringList());
        addRow("server down", "-", "down", QStringList());
    }

    void refusals() {
        NEEDS_SERVER();
        auto [change, expected, differences] =
            fetch<QString, QString, QStringList>("change", "expected", "differences");
        const ServerDatabase server;
        if (change.startsWith(QLatin1Char('+')))
            ServerSchema::createBook(server.location());
        if (change.size() > 1)
            server.sql({change.mid(1)});
        const QString state = QStringLiteral(
            "SELECT string_agg(relname || ':' || reltuples, ',' ORDER BY relname) FROM pg_class "
            "WHERE relnamespace = 'public'::regnamespace");
        const QString before = server.value(state).toString();
        BookLocation location = server.location();
        if (expected == QLatin1String("no database"))
            location = serverLocation(QStringLiteral("quillan_no_such_database"));
        else if (expected == QLatin1String("no login"))
            location = server.location(QStringLiteral("quillan_no_such_login"));
        const QTemporaryDir empty;
        if (expected == QLatin1String("down"))
            location = BookLocation::parse(
                QStringLiteral("postgresql:///books?host=%1&port=5999").arg(empty.path()));
        const QString shown = location.shown();

        Database db;
        const QString message = refusal([&] { db.open(location); });
        QVERIFY(!db.isOpen());
        if (expected == QLatin1String("newer"))
            QCOMPARE(message, Messages::newerBook(shown));
        else if (expected == QLatin1String("unknown"))
            QCOMPARE(message, Messages::unknownBookFormat(shown, 4));
        else if (expected == QLatin1String("foreign"))
            QCOMPARE(message, Messages::notAServerBook(shown));
        else if (expected == QLatin1String("not as made"))
            QCOMPARE(message, Messages::bookNotAsMade(shown, differences));
        else if (expected == QLatin1String("down"))
            QVERIFY2(message.startsWith(Messages::serverUnreachable(
                         QStringLiteral("%1:5999").arg(empty.path()), shown, QString())),
                     qPrintable(message));
        else
            QVERIFY2(message.startsWith(
                         Messages::serverRefusedLogin(location.shownServer(), shown, QString())),
                     qPrintable(message));
        QCOMPARE(server.value(state).toString(), before);
    }

    // An older server book is brought up to date in one transaction; a login that may only
    // read opens the book read-only, and every write then fails.
    void upgradeAndReading() {
        NEEDS_SERVER();
        const ServerDatabase server;
        ServerSchema::createBook(server.location());
        QList<BookFormat::Step> steps = BookFormat::steps();
        steps << [](const Database& db, QStringList& notices) {
            db.exec("CREATE TABLE \"tblLater\" (\"Code\" citext PRIMARY KEY)");
            notices << QStringLiteral("later");
        };
        {
            Database db;
            const BookFormat::Upgrade upgrade = db.open(server.location(), steps);
            QCOMPARE(upgrade.fromVersion, BookFormat::currentVersion());
            QCOMPARE(upgrade.notices, QStringList{QStringLiteral("later")});
            QCOMPARE(db.scalar("SELECT \"Version\" FROM \"tblBookFormat\"").toInt(),
                     BookFormat::currentVersion() + 1);
            QVERIFY(!db.open(server.location(), steps).ran());
        }

        const QString reader =
            QStringLiteral("quillan_reader_%1").arg(QCoreApplication::applicationPid());
        ServerDatabase::admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(reader));
        ServerDatabase::admin(QStringLiteral("CREATE ROLE %1 LOGIN").arg(reader));
        server.sql(
            {QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(reader)});
        {
            Database db;
            db.open(server.location(reader), steps);
            QVERIFY(db.isReadOnly());
            QVERIFY(!refusal([&] {
                         db.exec("UPDATE \"tblBankDetails\" SET \"NextCheque\" = 5");
                     }).isEmpty());
        }
        server.sql(
            {QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(reader)});
        ServerDatabase::admin(QStringLiteral("DROP ROLE %1").arg(reader));
    }

    // A password the server wants and nothing else gives is asked for, with the book shown
    // without it, and used for that connection; declined or wrong, the login is refused. It
    // runs where the test server asks the login quillan_password_login for a password
    // (scram-sha-256 for it in pg_hba.conf).
    void passwordAsked() {
        NEEDS_SERVER();
        const ServerDatabase server;
        ServerSchema::createBook(server.location());
        const QString login = QStringLiteral("quillan_password_login");
        ServerDatabase::admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(login));
        ServerDatabase::admin(
            QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'open sesame'").arg(login));
        server.sql({QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                                   "public TO %1")
                        .arg(login)});
        const BookLocation location = server.location(login);
        QStringList asked;
        std::optional<QString> answer = QStringLiteral("open sesame");
        Database db;
        db.setPasswordPrompt([&](const QString& shown) {
            asked << shown;
            return answer;
        });
        // Whether this server wants a password of the login, asked of libpq without the program.
        const bool serverAsks = ServerProbe(location.connectionString()).needsPassword();
        if (serverAsks) {
            QCOMPARE(refusal([&] { db.open(location); }), QString());
            QVERIFY(db.isOpen());
            db.close();
            for (const std::optional<QString>& given :
                 {std::optional<QString>(QStringLiteral("wrong")), std::optional<QString>()}) {
                answer = given;
                QVERIFY(refusal([&] { db.open(location); })
                            .startsWith(Messages::serverRefusedLogin(location.shownServer(),
                                                                     location.shown(), {})));
            }
            QCOMPARE(asked, QStringList(3, location.shown()));
        }
        server.sql(
            {QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(login)});
        ServerDatabase::admin(QStringLiteral("DROP ROLE %1").arg(login));
        if (!serverAsks)
            QSKIP("the test server asks quillan_password_login for no password");
    }

    // A book file copied into a server database and back holds the same rows in every table,
    // and opens as a book of its format; a target that holds a book is refused and left as it
    // is.
    void copyRoundTrip() {
        NEEDS_SERVER();
        TestBook book;
        const QString insert = QStringLiteral(
            "INSERT INTO tblCashbook (TransID, TransDate, TransStatus, TransDesc, "
            "DoubleEntryBank, OffsetGSTTaxRate, ExportedToAccpac) VALUES (?, ?, ?, ?, ?, ?, ?)");
        book.sql(insert,
                 {"1001", "2024-03-05", "1", "Rent Ma\u00efs", 9'007'199'254'740'993LL, 0.15, 1});
        book.sql(insert, {"1002", "2024-04-01", "2", QVariant(), -12'345'678, QVariant(), 0});
        book.sql("INSERT INTO tblStatementLines (BankAccount, BankID, LineDate, Amount, "
                 "ImportedOn) VALUES ('1000', 'F1', '2024-03-05', 5, '2024-03-06')");
        book.sql("INSERT INTO tblStatementCsvMapping VALUES ('1000', 'v2|x')");
        const QStringList rows = everyRow(book.db);
        book.db.close();

        const ServerDatabase server;
        const QString uri = server.location().shown();
        QCOMPARE(copyBook(book.bookPath(), uri), std::make_pair(0, QString()));
        const QString held = server.value("SELECT COUNT(*) FROM \"tblCashbook\"").toString();
        QCOMPARE(copyBook(book.bookPath(), uri), std::make_pair(1, Messages::targetNotEmpty(uri)));
        QCOMPARE(server.value("SELECT COUNT(*) FROM \"tblCashbook\"").toString(), held);
        {
            Database db;
            db.open(server.location());
            QCOMPARE(everyRow(db), rows);
            // The server numbers the next statement line after those copied.
            db.exec("INSERT INTO \"tblStatementLines\" (\"BankAccount\", \"BankID\", "
                    "\"LineDate\", \"Amount\", \"ImportedOn\") VALUES ('1000', 'F2', "
                    "'2024-03-07', 6, '2024-03-08')");
            db.exec("DELETE FROM \"tblStatementLines\" WHERE \"BankID\" = 'F2'");
        }

        const QString back = book.appDir() + QStringLiteral("/back.mdb");
        QCOMPARE(copyBook(uri, back), std::make_pair(0, QString()));
        Database db;
        QVERIFY(!db.open(back).ran());
        QCOMPARE(everyRow(db), rows);
    }
};

QTEST_GUILESS_MAIN(TestServerBook)
#include "tst_serverbook.moc"
