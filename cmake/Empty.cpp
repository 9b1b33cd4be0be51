// The one source of the library that makes the tests' precompiled header.
