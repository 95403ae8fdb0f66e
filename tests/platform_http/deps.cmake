# cpp-httplib comes as a shared library here, built with TLS and compression; its compile flags
# must match the library's, so take them from pkg-config.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
set(TEST_DEPS ll_platform_http ll_platform PkgConfig::CPP_HTTPLIB Threads::Threads)
