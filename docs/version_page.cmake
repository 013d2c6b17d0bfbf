# A manual page with the project's version put in: cmake -DSOURCE= -DOUTPUT= -DPROJECT_VERSION= -P
configure_file(${SOURCE} ${OUTPUT} @ONLY)
