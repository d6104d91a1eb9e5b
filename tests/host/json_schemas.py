"""Every JSON view of the host against its published schema (docs/schema/, python3-jsonschema):
the memory tree of every table of ../shared/smbios (both reader paths), of the built-in sample
and of a broken table; the check-up of the same tables, with and without the system's figures;
the probes of this machine and of every dump of ../shared/cpuid; the
file view of the version fixtures and of files that are no executable; the driver and
expansion views; the page's embedded data. And documents that break a schema fail it.
"""
import concurrent.futures
import copy
import json
import os
import re
import unittest

import jsonschema

from qlnhost_run import (TempFolderTest, SHARED_SMBIOS, SOURCE_DIR, SharedWineServer, dump, memory_array, memory_device,
                         run_host)

SCHEMA_DIR = os.path.join(SOURCE_DIR, "docs", "schema")
SHARED_CPUID = os.path.join(os.path.dirname(SHARED_SMBIOS), "cpuid")
BUILD_DIR = os.environ.get("QLNHOST_BUILD_DIR", os.path.join(SOURCE_DIR, "build"))
FIXTURES = os.path.join(BUILD_DIR, "fixtures", "fileinfo")
VIEWS = ("memory", "checkup", "probes", "file", "drivers", "expand", "page")


def schema_path(name):
    return os.path.join(SCHEMA_DIR, name + ".schema.json")


def load_schemas():
    schemas = {}
    for name in os.listdir(SCHEMA_DIR):
        if name.endswith(".schema.json"):
            with open(os.path.join(SCHEMA_DIR, name), encoding="utf-8") as f:
                schemas[name[:-len(".schema.json")]] = json.load(f)
    return schemas


SCHEMAS = load_schemas()


def validator(view):
    """A validator of the view's schema that resolves the files it refers to from docs/schema/
    itself (nothing is fetched), with the jsonschema of Debian (RefResolver) or a newer one."""
    schema = SCHEMAS[view]
    cls = jsonschema.validators.validator_for(schema)
    cls.check_schema(schema)
    uri = lambda name: "file://" + schema_path(name)  # noqa: E731
    try:
        from referencing import Registry, Resource
        registry = Registry().with_resources(
            (uri(name), Resource.from_contents(s)) for name, s in SCHEMAS.items())
        schema = dict(schema, **{"$id": uri(view)})
        return cls(schema, registry=registry)
    except ImportError:
        store = {uri(name): s for name, s in SCHEMAS.items()}
        resolver = jsonschema.RefResolver(base_uri=uri(view), referrer=schema, store=store)
        return cls(schema, resolver=resolver)


def host_json(*args):
    run = run_host(*args)
    if run.status != 0:
        raise AssertionError("%r: %r" % (args, run))
    return json.loads(run.stdout.decode("utf-8"))


def all_json(argument_lists):
    """The documents of several runs of the host, side by side."""
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        return list(pool.map(lambda args: host_json(*args), argument_lists))


WINE = SharedWineServer()


def setUpModule():
    WINE.start()


def tearDownModule():
    WINE.stop()


class SchemaTest(TempFolderTest):
    maxDiff = None

    def assertValid(self, view, documents, cases):
        check = validator(view)
        for case, document in zip(cases, documents):
            with self.subTest(view=view, case=case):
                errors = sorted(check.iter_errors(document), key=lambda e: list(e.path))
                self.assertEqual([], ["%s: %s" % (list(e.path), e.message) for e in errors])
                self.assertEqual(list(document)[:2], ["schema", "tool"], "schema and tool at the head")
                self.assertEqual(document["schema"], "qlnram/%s/1" % view)

    def test_every_view_has_a_schema(self):
        for view in VIEWS:
            self.assertIn(view, SCHEMAS)
            self.assertEqual(SCHEMAS[view]["title"], "qlnram/%s/1" % view)

    def test_memory_of_every_table(self):
        cases = [("the built-in sample", [])]
        cases.append(("a broken table", ["--smbios", self.write("broken.bin", dump(
            memory_array(0x10) + memory_device(0x11, 0x10, 512, b"B", b"D") + b"\x11\x00\x12\x00\x00\x00"))]))
        if os.path.isdir(SHARED_SMBIOS):
            for name in sorted(os.listdir(SHARED_SMBIOS)):
                if name.endswith(".bin"):
                    table = os.path.join(SHARED_SMBIOS, name)
                    cases.append((name, ["--smbios", table]))
                    cases.append((name + ", type 17 hidden", ["--smbios", table, "--hide-type", "17"]))
        documents = all_json([["--json", "--no-sister"] + args for _, args in cases] + [["--json"]])
        self.assertValid("memory", documents, [case for case, _ in cases] + ["with the sister module"])

    def test_checkup_of_every_table(self):
        cases = [("the built-in sample", []), ("the built-in sample, as a 32-bit virtual machine",
                                                ["--usable", "3000", "--os-bits", "32", "--virtual"])]
        if os.path.isdir(SHARED_SMBIOS):
            for name in sorted(os.listdir(SHARED_SMBIOS)):
                if name.endswith(".bin"):
                    table = os.path.join(SHARED_SMBIOS, name)
                    cases.append((name, ["--smbios", table]))
                    cases.append((name + ", 64-bit, 1000 MB usable", ["--smbios", table, "--usable", "1000",
                                                                    "--os-bits", "64"]))
        documents = all_json([["--checkup", "--json"] + args for _, args in cases])
        self.assertValid("checkup", documents, [case for case, _ in cases])
        self.assertTrue(any(d["findings"] for d in documents))

    def test_probes_of_this_machine_and_of_every_dump(self):
        cases = [("this machine", [])]
        if os.path.isdir(SHARED_CPUID):
            cases += [(name, ["--cpuid", os.path.join(SHARED_CPUID, name)]) for name in sorted(os.listdir(SHARED_CPUID))
                      if name.endswith(".txt")]
        documents = all_json([["--probes", "--json"] + args for _, args in cases])
        self.assertValid("probes", documents, [case for case, _ in cases])
        self.assertIsNotNone(documents[0]["clock"])

    def test_file_view_of_fixtures_and_other_files(self):
        paths = sorted(os.path.join(FIXTURES, n) for n in os.listdir(FIXTURES) if n.endswith(".dll"))
        self.assertTrue(paths, "no version fixtures in " + FIXTURES)
        paths += [self.write("text.txt", b"plain text\n"), self.write("mz.bin", b"MZ"), self.write("empty.bin", b"")]
        documents = all_json([["--file", path, "--json"] for path in paths])
        self.assertValid("file", documents, [os.path.basename(p) for p in paths])

    def test_driver_and_expansion_views(self):
        drivers = all_json([["--drivers", "ntoskrnl.exe, missing.sys", "--json"],
                            ["--drivers", "*PNP0C01, x.vxd", "--mode", "1", "--json"],
                            ["--drivers", "", "--json"]])
        self.assertValid("drivers", drivers, ["search", "device list", "empty"])
        expand = all_json([["--expand", "$(WINDIR)\\win.ini", "--json"], ["--expand", "no macro", "--json"]])
        self.assertValid("expand", expand, ["macro", "plain"])

    def test_page_data(self):
        page = os.path.join(self.folder, "page.html")
        run = run_host("--page", page)
        self.assertEqual(run.status, 0, run)
        with open(page, encoding="utf-8") as f:
            html = f.read()
        data = re.search(r'<script type="application/json" id="qlnram-data">(.*?)</script>', html, re.S).group(1)
        self.assertValid("page", [json.loads(data)], ["the built-in sample"])

    def test_documents_that_break_a_schema_fail(self):
        memory, probes, checkup = all_json([["--json", "--no-sister"], ["--probes", "--json"], ["--checkup", "--json"]])
        self.assertTrue(checkup["findings"][0]["evidence"], "the sample's first finding has evidence")

        def broken(document, change):
            document = copy.deepcopy(document)
            change(document)
            return document
        cases = [
            ("memory", broken(memory, lambda d: d.pop("tree")), "tree missing"),
            ("memory", broken(memory, lambda d: d.update(schema="qlnram/memory/2")), "another schema"),
            ("memory", broken(memory, lambda d: d["tree"]["children"][0].update(attributes="0")), "text for a number"),
            ("memory", broken(memory, lambda d: d["tree"]["children"][-1]["children"][0].pop("value")), "deep"),
            ("memory", broken(memory, lambda d: d["tool"].update(version="3.0")), "short version"),
            ("probes", broken(probes, lambda d: d["disk"].update(total_mb="258019,61")), "a decimal comma"),
            ("probes", broken(probes, lambda d: d.update(clock=[])), "clock neither null nor figures"),
            ("checkup", broken(checkup, lambda d: d.pop("findings")), "findings missing"),
            ("checkup", broken(checkup, lambda d: d.update(severity="none")), "no severity as a text"),
            ("checkup", broken(checkup, lambda d: d["findings"][0].update(severity="severe")), "unknown severity"),
            ("checkup", broken(checkup, lambda d: d["findings"][0].update(key="Usable Reserved")), "key not ASCII form"),
            ("checkup", broken(checkup, lambda d: d["findings"][0]["figures"].update(installed_mb="512")),
             "a figure as text"),
            ("checkup", broken(checkup, lambda d: d["findings"][0]["evidence"][0].pop("value")), "evidence value"),
        ]
        for view, document, case in cases:
            with self.subTest(case):
                with self.assertRaises(jsonschema.ValidationError):
                    validator(view).validate(document)


if __name__ == "__main__":
    unittest.main()
