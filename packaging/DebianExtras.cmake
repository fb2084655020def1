# Run by cpack after it has installed the files into its staging folder and
# before it builds the Debian package: what Debian asks of a package and an
# ordinary install does not need. The manual page is compressed, and the
# package's copyright and changelog go to /usr/share/doc/quorvane. Compressed
# with -n, so the package does not change with the time it was built.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/share/man/man1/quorvane.1")
    message(FATAL_ERROR "No manual page in the staging folder ${usr}")
endif()
set(doc "${usr}/share/doc/quorvane")
file(MAKE_DIRECTORY "${doc}")
file(COPY "${CPACK_QUORVANE_COPYRIGHT}" DESTINATION "${doc}")
file(COPY "${CPACK_QUORVANE_CHANGELOG}" DESTINATION "${doc}")
foreach(file "${usr}/share/man/man1/quorvane.1" "${doc}/changelog")
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip failed on ${file}")
    endif()
endforeach()
