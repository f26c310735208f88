# The Debian package that cpack builds from the install rules, and the source archive of `package_source`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meridante)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the Meridante developers")
set(CPACK_PACKAGE_CONTACT "Meridante maintainers <meridante@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped after the staging install, given its lintian overrides and its folders' modes; the
# CPACK_MERIDANTE_ values reach the scripts through the generated CPack configuration.
set(CPACK_MERIDANTE_STRIP "${CMAKE_STRIP}")
set(CPACK_MERIDANTE_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/StripPackagedProgram.cmake"
                            "${PROJECT_SOURCE_DIR}/cmake/AddLintianOverrides.cmake"
                            "${PROJECT_SOURCE_DIR}/cmake/NormalisePackageFolderModes.cmake")
# The sources' date for the packages' time stamps (cmake/ReproducibleBuild.cmake).
set(CPACK_MERIDANTE_SOURCE_DATE_EPOCH "${MERIDANTE_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The terms (LICENSE) allow copying but not changes: not free in Debian's sense.
set(CPACK_DEBIAN_PACKAGE_SECTION non-free/education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out by dpkg-shlibdeps from the libraries that the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The first line is the synopsis; the paragraphs below it the extended description,
# in English and then in Portuguese (a binary package has one Description field).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive lesson on direct and alternating voltage")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
A small teaching program in Brazilian Portuguese for the terminal: theory
pages on direct and alternating voltage on an 80 x 25 color text screen, a
frequency and a period calculator, the plot of a sine wave of a chosen
number of cycles (shown with the kitty graphics protocol, with sixel
graphics or with braille characters), a shell escape and the credits.
Everything is done with the keyboard.

Lição interativa sobre tensão contínua e tensão alternada, em português do
Brasil, para o terminal: páginas de teoria numa tela de texto colorida de
80 x 25, calculadoras de frequência e de período, o gráfico de uma senoide
com o número de ciclos escolhido, uma saída para o interpretador de comandos
e os créditos. Tudo é feito com o teclado.]=])

# `make package_source`: the tracked sources as a .tar.xz, without the build folders, the
# worktrees and the version control's own files.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "meridante-${PROJECT_VERSION}")
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" meridante_source_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "^${meridante_source_pattern}/build[^/]*/"
    "^${meridante_source_pattern}/wt/" "\\.swp$")
# Values written to the generated configurations as they are, regular expressions included.
set(CPACK_VERBATIM_VARIABLES ON)

include(CPack)
