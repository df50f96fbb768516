/*
 * Defines the texts of the five library kinds. Teeth and meshes share the filter name "Geometry
 * Lib files" but differ in extension and in every title. The endodontic and orthodontic kinds
 * reuse the implant question, load error and load error title, and differ from each other only in
 * extension, filter, dialog title and password title.
 */
#include "editors/QlmLibraryImportKind.h"

namespace {

// Used as the load error text by the implant, endodontic and orthodontic kinds.
constexpr const char* ImplantLoadError = "Erro carregando biblioteca de implante";
constexpr const char* ImplantTitle = "Biblioteca de Implantes";
// Used only by the endodontic and orthodontic kinds. The implant kind has its own question naming
// both of its lists.
constexpr const char* ImplantsQuestion =
    "Você tem itens na lista de implantes \nEles serão apagados se carregar outra plataforma \nDeseja continuar?";

}  // namespace

// The fields follow the struct's order: question, extension, filter name, dialog title, load
// error, its title, password title. Here both titles are the same text.
const QlmLibraryImportKind QlmLibraryImportKind::Implants = {
    "Você tem itens nas listas de implantes e componentes \nEles serão apagados se carregar outra plataforma "
    "\nDeseja continuar?",
    "imp", "Implant Lib files", "Importar Biblioteca de Implantes", ImplantLoadError, ImplantTitle, ImplantTitle};

const QlmLibraryImportKind QlmLibraryImportKind::Teeth = {
    "Você tem itens na lista de dentes \nEles serão apagados se carregar outra plataforma \nDeseja continuar?",
    "dnt",
    "Geometry Lib files",
    "Importar Biblioteca de Dentes",
    "Erro carregando biblioteca de dentes",
    "Biblioteca de Dentes",
    "Biblioteca de Dentes"};

const QlmLibraryImportKind QlmLibraryImportKind::Meshes = {
    "Você tem itens na lista de geometrias \nEles serão apagados se carregar outra plataforma \nDeseja continuar?",
    "geo",
    "Geometry Lib files",
    "Importar Biblioteca de Geometrias",
    "Erro carregando biblioteca de geometrias",
    "Biblioteca de Geometrias",
    "Biblioteca de Geometrias"};

// Only the password box is titled with this kind's own library. Its load error box carries the
// implant library's title.
const QlmLibraryImportKind QlmLibraryImportKind::Endodontic = {
    ImplantsQuestion, "end", "Endo Implant Lib files", "Importar Biblioteca de Endo Implantes",
    ImplantLoadError, ImplantTitle, "Biblioteca de Endo Implantes"};

const QlmLibraryImportKind QlmLibraryImportKind::Orthodontic = {
    ImplantsQuestion, "omp", "Orto Implant Lib files", "Importar Biblioteca de Orto Implantes",
    ImplantLoadError, ImplantTitle, "Biblioteca de Orto Implantes"};
