"""The launcher's warm start: the wineserver bin/qlnhost starts stays QLNHOST_KEEPALIVE seconds
after the prefix's last program and then ends by itself; 0 ends it with the run; a server the
launcher did not start is left alone. Runs once the test run's own wineserver is stopped."""
import os
import subprocess
import time
import unittest

from qlnhost_run import LOGICAL, PHYSICAL, SOURCE_DIR, run_host

BUILD_DIR = os.environ.get("QLNHOST_BUILD_DIR", os.path.join(SOURCE_DIR, "build"))
PREFIX = os.path.join(BUILD_DIR, "wineprefix")
WINE_PREFIX_SH = os.path.join(SOURCE_DIR, "cmake", "wine-prefix.sh")


def prefix(action):
    return subprocess.run(["sh", WINE_PREFIX_SH, action, PREFIX], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=600).returncode


def served():
    return prefix("running") == 0


def run_main_job(keepalive):
    return run_host("--report", env={"QLNHOST_KEEPALIVE": keepalive})


class KeepAliveTest(unittest.TestCase):
    def setUp(self):
        prefix("stop")
        # Whatever a failing check leaves running ends here, not minutes later.
        self.addCleanup(prefix, "stop")

    def test_server_stays_for_the_keep_alive_time_then_ends(self):
        first = run_main_job("5")
        self.assertEqual(first.status, 0, first)
        # The run returned while its server goes on: the server does not hold the run's output.
        self.assertTrue(served(), "no wineserver right after the first run")
        second = run_main_job("5")
        self.assertEqual(second.status, 0, second)
        # The same physical memory (the logical figures change from run to run).
        physical = first.stdout.split(LOGICAL.encode("utf-8"))[0]
        self.assertIn(PHYSICAL.encode("utf-8"), physical)
        self.assertEqual(second.stdout.split(LOGICAL.encode("utf-8"))[0], physical)
        ended = time.monotonic()
        # A server without the keep-alive ends about 2 s after the last program.
        time.sleep(3.5)
        self.assertTrue(served(), "the wineserver ended within 3.5 s of a 5 s keep-alive")
        # Wine ends its services and itself about 2 s after the keep-alive time.
        deadline = ended + 5 + 15
        while served() and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertFalse(served(), "the wineserver still runs 15 s after the keep-alive time")

    def test_zero_ends_the_server_with_the_run(self):
        run = run_main_job("0")
        self.assertEqual(run.status, 0, run)
        self.assertFalse(served())

    def test_a_server_the_launcher_did_not_start_is_left_alone(self):
        self.assertEqual(prefix("init"), 0)
        run = run_main_job("0")
        self.assertEqual(run.status, 0, run)
        self.assertTrue(served())

    def test_bad_keep_alive_gets_one_line_and_exit_2(self):
        for value in ("x", "-1", "1.5", "1000", " 5"):
            with self.subTest(value=value):
                run = run_main_job(value)
                self.assertEqual(run.status, 2, run)
                self.assertEqual(len(run.stderr_lines()), 1, run)
                self.assertIn("QLNHOST_KEEPALIVE", run.stderr)
                self.assertEqual(run.stdout, b"")
                self.assertFalse(served())


if __name__ == "__main__":
    unittest.main()
