#include "TestDatabase.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

namespace faultload {

namespace {

// Runs `sql` on the cluster; the first field of the first row, or nothing for a command.
std::string RunOnCluster(const std::string& sql) {
    const std::string base = TestDatabase::PostgresBase();
    PGconn* connection = PQconnectdb(base.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the test PostgreSQL: " + message);
    }
    // The cluster's notices (what a schema's drop took with it) are not the suite's output.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(connection, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    std::string value;
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) {
        value = PQgetvalue(result, 0, 0);
    }
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!ok) {
        throw std::runtime_error("test PostgreSQL refused " + sql + ": " + message);
    }
    return value;
}

}  // namespace

std::string TestDatabase::PostgresBase() {
    const char* base = std::getenv("QUILLMERE_TEST_POSTGRES_URL");
    return base != nullptr ? base : "";
}

TestDatabase::TestDatabase(Database kind) : kind_(kind) {
    if (kind == Database::Sqlite) {
        return;
    }
    schema_ = "faultload" + std::to_string(std::random_device{}() % 1000000000u);
    RunOnCluster("CREATE SCHEMA " + schema_);
    // Every connection of the server works in the run's own schema.
    address_ = PostgresBase() + "?options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    if (schema_.empty()) {
        return;
    }
    try {
        RunOnCluster("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (const std::exception&) {
        // The cluster goes with the run anyway.
    }
}

bool TestDatabase::AwaitServerSessionsGone(double seconds) const {
    if (kind_ == Database::Sqlite) {
        return true;
    }
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < end) {
        // A session whose client died ends once it has finished what it was doing: a commit
        // it had been sent is done by then.
        const std::string others = RunOnCluster(
            "SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
            "AND datname = current_database() AND pid <> pg_backend_pid()");
        if (others == "0") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace faultload
