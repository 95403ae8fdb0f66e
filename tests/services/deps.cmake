# The remote values run against the HTTP back end and a loopback server (see platform_http).
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
set(TEST_DEPS ll_game ll_platform_http ll_platform_local ll_platform PkgConfig::CPP_HTTPLIB
    Threads::Threads)
